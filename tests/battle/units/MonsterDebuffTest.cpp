/*
 * Checks the monsters' debuff counters from all sides: how they are set and capped, how they fade
 * each turn, what they do in a phase and how they are shown. Counters are set directly, by ball
 * hits or by on-hit chances, and DecreaseCount or a full phase then takes them down. The tint, the
 * effects and the widget's badges follow the counters, so the display tests read them straight
 * after a change. Tests that depend on chance repeat the action many times and accept a range.
 */
#include "UnitFixture.h"
#include "battle/board/Ball.h"
#include "battle/board/E_BALL.h"
#include "battle/units/MonsterUI.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using D = E_MON_DEBUFF;

class MonsterDebuffTest : public UnitTest {};

TEST_F(MonsterDebuffTest, CountersStopAtTheirCaps) {
    struct Case {
        D type;
        int set, stored;
    };
    // Blindness is capped at 90 and the others shown here at 100. Values at the cap or below are
    // stored as they are.
    const Case cases[] = {{D::BLIND, 200, 90}, {D::BLIND, 90, 90}, {D::FREEZE, 150, 100},
                          {D::FIRE, 100, 100}, {D::TRAP, 3, 3},    {D::VAMPIRE, 101, 100}};
    for (const Case& c : cases) {
        Monster* m = Spawn(1);
        m->SetDebuffCount(c.type, c.set);
        EXPECT_EQ(m->GetDebuff(c.type), c.stored) << static_cast<int>(c.type) << " set to " << c.set;
    }
    Monster* m = Spawn(2);
    m->SetDebuffCount(D::BLIND, 85);
    // 85 + 10 would be 95, past the cap for blindness.
    m->AddDebuffCount(D::BLIND, 10);
    EXPECT_EQ(m->GetDebuff(D::BLIND), 90) << "adding goes through the cap as well";
}

TEST_F(MonsterDebuffTest, EachTurnCountsDownAndBlindnessAlsoFadesByATenth) {
    struct Case {
        D type;
        int from, to;
    };
    // Blindness loses 1 and a tenth of its value before the turn, rounded down: 25 - 1 - 2 = 22
    // and 90 - 1 - 9 = 80. Below 10 the tenth is 0, so 9 goes to 8. The others lose just 1, and a
    // counter at 0 stays there.
    const Case cases[] = {{D::BLIND, 25, 22}, {D::BLIND, 9, 8},  {D::BLIND, 1, 0}, {D::BLIND, 90, 80},
                          {D::FIRE, 3, 2},    {D::FREEZE, 1, 0}, {D::TRAP, 2, 1},  {D::VAMPIRE, 0, 0}};
    for (const Case& c : cases) {
        Monster* m = Spawn(1);
        m->SetDebuffCount(c.type, c.from);
        m->DecreaseCount(1);
        EXPECT_EQ(m->GetDebuff(c.type), c.to) << static_cast<int>(c.type) << " from " << c.from;
    }
}

TEST_F(MonsterDebuffTest, AMonsterFrozenForTwoTurnsSkipsTwoPhasesThenMoves) {
    Monster* m = Spawn(4, {.moveValue = 1, .moveTurn = 1});
    m->SetDebuffCount(D::FREEZE, 2);
    // The phase that takes the counter to 0 is still skipped; the monster moves in the one after
    // it. Skipped phases end like any other, hence three phase ends below.
    const int expectedFreeze[] = {1, 0};
    for (int phase = 0; phase < 2; ++phase) {
        field->EndPlayerAttack();
        Run(1.0f);
        EXPECT_EQ(m->GetPosOrder(), 4) << "phase " << phase;
        EXPECT_EQ(m->GetDebuff(D::FREEZE), expectedFreeze[phase]) << "counted down at the next turn";
    }
    field->EndPlayerAttack();
    Run(1.0f);
    EXPECT_EQ(m->GetPosOrder(), 3);
    EXPECT_EQ(phaseEnds, 3);
}

TEST_F(MonsterDebuffTest, TheFirstDebuffInOrderTintsTheMonsterAndShowsItsEffect) {
    const engine::Color freeze = engine::Color::FromRGBA8(0, 144, 255);
    const engine::Color fire = engine::Color::FromRGBA8(255, 75, 75);
    const engine::Color blind = engine::Color::FromRGBA8(170, 170, 170);
    const engine::Color vampire = engine::Color::FromRGBA8(255, 150, 150);
    struct Case {
        std::vector<std::pair<D, int>> set;
        engine::Color tint;
        int effect;
    };
    // The first three cases set the debuff of lower rank first, so the winner is decided by rank
    // and not by which came first. The rank runs freeze, fire, blindness, vampire, trap, which is
    // also the index of the effect. The trap shows an effect but leaves the colour white.
    const Case cases[] = {
        {{{D::TRAP, 1}, {D::FREEZE, 1}}, freeze, 0},   {{{D::TRAP, 2}, {D::FIRE, 2}}, fire, 1},
        {{{D::VAMPIRE, 1}, {D::BLIND, 20}}, blind, 2}, {{{D::VAMPIRE, 1}}, vampire, 3},
        {{{D::TRAP, 1}}, engine::Color::White(), 4},
    };
    for (const Case& c : cases) {
        Monster* m = Spawn(1);
        for (auto [type, count] : c.set) m->SetDebuffCount(type, count);
        EXPECT_EQ(m->spUnit->color, c.tint) << c.effect;
        // Just one effect may be on, however many counters are above zero.
        for (int i = 0; i < Monster::kDebuffCount; ++i)
            EXPECT_EQ(m->listDebuff_Eff[i]->activeSelf(), i == c.effect)
                << "case " << c.effect << " effect " << i;
        EXPECT_EQ(m->spFreezeAni->activeSelf(), c.effect == 0);
    }

    // When the last counter reaches zero, the tint and the effects have to be taken back, or the
    // monster would keep the look of a debuff it no longer has.
    Monster* m = Spawn(2);
    m->SetDebuffCount(D::FIRE, 1);
    m->DecreaseCount(1);
    EXPECT_EQ(m->spUnit->color, engine::Color::White()) << "the last counter ran out";
    for (auto& e : m->listDebuff_Eff) EXPECT_FALSE(e->activeSelf());
}

TEST_F(MonsterDebuffTest, BallHitsGiveTheirKindsDebuff) {
    AddBallRow(E_BALL::ICE, {2, 3, 3});
    AddBallRow(E_BALL::TRAP, {1, 2, 2});
    AddBallRow(E_BALL::BILND, {20, 30, 40});
    AddBallRow(E_BALL::MAGMA, {2, 3, 4});
    struct Case {
        int ball, level;
        bool critical;
        int lane;
        D debuff;
        int expected;
    };
    // The counter comes from the ball's row at index level - 1, so a level 2 ice ball gives 3. At
    // level 1 ice freezes only on a critical shot; from level 2 it needs none. Ice and trap leave
    // flying monsters alone, even with a critical at level 3, while blindness reaches them.
    const Case cases[] = {
        {E_BALL::ICE, 1, false, kGround, D::FREEZE, 0}, {E_BALL::ICE, 1, true, kGround, D::FREEZE, 2},
        {E_BALL::ICE, 2, false, kGround, D::FREEZE, 3}, {E_BALL::ICE, 3, true, kSky, D::FREEZE, 0},
        {E_BALL::TRAP, 2, false, kGround, D::TRAP, 2},  {E_BALL::TRAP, 2, false, kSky, D::TRAP, 0},
        {E_BALL::BILND, 3, false, kSky, D::BLIND, 40},  {E_BALL::MAGMA, 1, false, kGround, D::FIRE, 2},
    };
    for (const Case& c : cases) {
        // Set for every case, since the flag would otherwise carry over from the case before.
        pegs->SetPegCri(c.critical);
        Monster* m = Spawn(1, {.posType = c.lane});
        m->SetDmg(1, TableManager::Data_Ball.GetInfo(c.ball), c.level);
        EXPECT_EQ(m->GetDebuff(c.debuff), c.expected)
            << "ball " << c.ball << " level " << c.level << " lane " << c.lane << " critical " << c.critical;
    }
}

TEST_F(MonsterDebuffTest, OnHitChancesComeOnlyWithABallAndFreezeFlyingMonstersToo) {
    GrantAbility(10012, 2);
    AddBallRow(E_BALL::NORMAL);
    // With 10000 HP the monster survives all 200 hits of 1.
    Monster* withBall = Spawn(1, {.posType = kSky, .hp = 10000});
    Monster* withoutBall = Spawn(2, {.posType = kSky, .hp = 10000});
    int procs = 0;
    for (int i = 0; i < 200; ++i) {
        int before = withBall->GetDebuff(D::FREEZE);
        withBall->SetDmg(1, TableManager::Data_Ball.GetInfo(E_BALL::NORMAL), 1);
        procs += withBall->GetDebuff(D::FREEZE) > before;
        withoutBall->SetDmg(1, nullptr, 1);
    }
    // About 18 of 200 hits are expected. The bounds are wide so that chance alone hardly ever
    // fails the test, yet they still tell a rare effect from none and from a frequent one.
    EXPECT_GT(procs, 5) << "9 in 100 of the hits";
    EXPECT_LT(procs, 40);
    EXPECT_EQ(withoutBall->GetDebuff(D::FREEZE), 0) << "bombs, burns and reflections never proc";
}

TEST_F(MonsterDebuffTest, BlindnessMissesCounterMinusOneTimesInAHundred) {
    // Enough health for the player to outlive 200 attacks.
    SetPlayerHP(100000);
    struct Case {
        int blind;
        int minMisses, maxMisses;
    };
    // A counter of 1 gives 0 misses in 100 and must never miss. A counter of 90 gives 89 in 100,
    // so 75 to 98 leaves room for chance.
    for (const Case& c : {Case{1, 0, 0}, Case{90, 75, 98}}) {
        texts.clear();
        Monster* m = Spawn(1, {.atk = 1, .boundary = 1});
        int hp = player->GetHP();
        for (int i = 0; i < 100; ++i) {
            // Set again before every attack, because the counter fades each turn and the chance
            // would drop with it.
            m->SetDebuffCount(D::BLIND, c.blind);
            field->EndPlayerAttack();
            Run(1.5f);
        }
        int misses = CountText("MISS");
        EXPECT_GE(misses, c.minMisses) << "blind " << c.blind;
        EXPECT_LE(misses, c.maxMisses) << "blind " << c.blind;
        // Each hit costs 1 HP, so HP lost and misses must add up to the 100 attacks.
        EXPECT_EQ(hp - player->GetHP(), 100 - misses) << "every other attack hits";
        engine::GameObject::Destroy(m->gameObject());
        // The list is emptied by hand and the step lets the destruction happen, so that the next
        // case begins with one attacker and not two.
        field->listMon_Ground.clear();
        Step();
    }
}

TEST_F(MonsterDebuffTest, BurnAndDrainHappenAtTheMonstersAction) {
    GrantAbility(10010, 5);
    SetPlayerHP(500, 1000);
    // Countdowns of 9 keep both monsters from moving or attacking, so the HP changes come from the
    // debuffs alone.
    Monster* burning = Spawn(5, {.hp = 200, .moveTurn = 9});
    Monster* drained = Spawn(6, {.hp = 10, .moveTurn = 9});
    burning->SetDebuffCount(D::FIRE, 2);
    drained->SetDebuffCount(D::VAMPIRE, 1);
    field->EndPlayerAttack();
    Run(1.0f);
    EXPECT_EQ(burning->GetHP(), 196) << "2 % of the maximum HP";
    EXPECT_EQ(drained->GetHP(), 9) << "5 % of 10 HP is less than 1: the drain takes at least 1";
    EXPECT_EQ(player->GetHP(), 501) << "the drain heals the player by as much";
}

TEST_F(MonsterDebuffTest, TheVampireBallHealsTheLeastOfHitsDamageAndTheMonstersHP) {
    TableInfo::BallInfo row;
    row.idx = E_BALL::VAMPIRE;
    row.img = "Ball_9";
    row.atk = {5, 5, 5};
    TableManager::Data_Ball.infos.Insert(E_BALL::VAMPIRE, row);
    auto* ballObj = engine::GameObject::Create("Ball");
    pegs->ball = ballObj->AddComponent<Ball>();
    pegs->ball->SetBall(E_BALL::VAMPIRE, 1);
    // Three hits at 5 each. The heal counts these 15 and leaves out the equipment's share of the
    // 25.
    for (int i = 0; i < 3; ++i) pegs->AddPegCollCount();  // 15 from the hits
    SetShotDamage(10);                                    // 25 with equipment
    player->SetShotDmg(pegs->GetPegDmg(true), pegs->GetPegDmg(false));
    struct Case {
        int monsterHP, dmg, healed;
    };
    // The heal is the smallest of three numbers: min(15, 25, 100) = 15, then the monster's 8 HP
    // limits it, then the 12 of the hit.
    for (const Case& c : {Case{100, 25, 15}, Case{8, 25, 8}, Case{100, 12, 12}}) {
        // Well below the maximum, so that the cap on healing can't hide a wrong amount.
        SetPlayerHP(100, 1000);
        Monster* m = Spawn(1, {.hp = c.monsterHP});
        m->SetDmg(c.dmg, TableManager::Data_Ball.GetInfo(E_BALL::VAMPIRE), 1);
        EXPECT_EQ(player->GetHP(), 100 + c.healed) << c.monsterHP << " HP hit for " << c.dmg;
    }
}

TEST_F(MonsterDebuffTest, TheWidgetShowsHPCountdownsAndABadgePerDebuff) {
    Monster* m = Spawn(3, {.hp = 40, .moveTurn = 2, .atkTurn = 3});
    MonsterUI* ui = m->GetMonsterUI();
    ASSERT_NE(ui, nullptr);
    m->SetDmg(10, nullptr, 1);
    EXPECT_EQ(ui->lbHP->text(), "30");
    EXPECT_FLOAT_EQ(ui->spHP->fillAmount, 0.75f);
    // This label shows the move countdown and not the slot: the monster stands in slot 3 and the
    // text is 2.
    EXPECT_EQ(ui->lbPosOrder->text(), "2");
    EXPECT_EQ(ui->lbAtkTurn->text(), "3");
    m->SetDebuffCount(D::BLIND, 25);
    // Each text sits inside its badge, so the parent is what gets switched on and off. The list is
    // indexed by the debuff's enum value.
    for (int i = 0; i < Monster::kDebuffCount; ++i)
        EXPECT_EQ(ui->list_DebuffText[i]->gameObject()->parent()->activeSelf(),
                  i == static_cast<int>(D::BLIND));
    EXPECT_EQ(ui->list_DebuffText[static_cast<int>(D::BLIND)]->text(), "25");
    m->DecreaseCount(1);
    EXPECT_EQ(ui->list_DebuffText[static_cast<int>(D::BLIND)]->text(), "22");

    m->transform().SetLocalPosition({1.5f, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(ui->transform().position().x, m->transform().position().x) << "follows its monster's x";
}

}  // namespace
