/*
 * Throws each kind of ball through Player::StartAttack and checks whom it hits, for how much and
 * when the turn passes to the monsters. A test adds the ball's row, sets the shot damage, spawns
 * targets and starts the attack with the damage with and without equipment. It then stops the
 * clock at chosen moments, as damage lands before the monsters' phase ends. The setup has to come
 * before StartAttack, which is handed the damage as values. The last test covers balls that cost
 * the player HP first.
 */
#include <array>

#include "UnitFixture.h"
#include "battle/board/E_BALL.h"
#include "engine/core/Ref.h"

namespace {

using D = E_MON_DEBUFF;

class PlayerAttackTest : public UnitTest {
  protected:
    // Monsters that only count down when their turn comes, so what they have left is what the attack did.
    Monster* Target(int slot, int hp, int lane = kGround) {
        return Spawn(slot, {.posType = lane, .hp = hp, .moveTurn = 9});
    }
    // A killed monster is destroyed and its reference turns false, so it reads as 0 HP, the same
    // as one with none left.
    static int HP(const engine::Ref<Monster>& m) { return m ? m->GetHP() : 0; }
};

// What each ball kind does to a row of ground monsters behind its target: how many it goes on to, and
// whether the HP of the ones it hits is taken off what it carries.
TEST_F(PlayerAttackTest, EachBallKindPiercesTheGroundLaneByItsOwnRule) {
    // Index level - 1 of abilityValue is the ball's value at that level. A case that names no
    // debuff expects the survivors to have no freeze.
    struct Case {
        const char* name;
        int ball, level;
        std::array<int, 3> abilityValue;
        std::vector<int> abilities;
        std::array<int, 3> hp;  // slots 1, 2 and 4
        std::array<int, 3> left;
        D debuff = D::FREEZE;
        std::array<int, 3> debuffs{};
    };
    // Every ball starts with 30. If the HP of those hit is taken off, the damage shrinks: 30 - 10
    // = 20, 20 - 15 = 5, and the last monster keeps 20 - 5 = 15. A shuriken deals the full 30 to
    // each, so 10, 15 and 20 all die when it goes on to two more. The trap carries on like the
    // leftover case, but only at level 3.
    const Case cases[] = {
        {"normal", E_BALL::NORMAL, 1, {0, 0, 0}, {}, {10, 15, 20}, {0, 15, 20}},
        {"normal with leftover damage carried on",
         E_BALL::NORMAL,
         1,
         {0, 0, 0},
         {104},
         {10, 15, 20},
         {0, 0, 15}},
        {"shuriken through two more", E_BALL::SHURIKEN, 2, {1, 2, 3}, {}, {10, 15, 20}, {0, 0, 0}},
        {"shuriken through one more", E_BALL::SHURIKEN, 1, {1, 2, 3}, {}, {10, 15, 20}, {0, 0, 20}},
        {"shuriken through none", E_BALL::SHURIKEN, 1, {0, 0, 0}, {}, {10, 15, 20}, {0, 15, 20}},
        {"big ball through all at full damage", E_BALL::BIG, 1, {0, 0, 0}, {}, {40, 40, 40}, {10, 10, 10}},
        {"trap below level 3",
         E_BALL::TRAP,
         2,
         {1, 2, 2},
         {},
         {40, 40, 40},
         {10, 40, 40},
         D::TRAP,
         {2, 0, 0}},
        {"trap at level 3 carries on",
         E_BALL::TRAP,
         3,
         {1, 2, 2},
         {},
         {10, 15, 20},
         {0, 0, 15},
         D::TRAP,
         {0, 0, 2}},
        {"magma through one more",
         E_BALL::MAGMA,
         1,
         {2, 3, 4},
         {},
         {50, 50, 50},
         {20, 20, 50},
         D::FIRE,
         {2, 2, 0}},
        {"magma through two more",
         E_BALL::MAGMA,
         2,
         {2, 3, 4},
         {},
         {50, 50, 50},
         {20, 20, 20},
         D::FIRE,
         {3, 3, 3}},
    };
    for (const Case& c : cases) {
        Fresh();
        for (int a : c.abilities) GrantAbility(a, 1);
        AddBallRow(c.ball, c.abilityValue);
        SetShotDamage(30);
        // References, because many of these monsters die during the run and a raw pointer would
        // dangle.
        std::array<engine::Ref<Monster>, 3> row = {Target(1, c.hp[0]), Target(2, c.hp[1]),
                                                   Target(4, c.hp[2])};
        Monster* flying = Target(6, 100, kSky);  // out of the ground lane: never hit, and the stage goes on
        player->StartAttack(row[0].Get(), c.ball, c.level, pegs->GetPegDmg(true), pegs->GetPegDmg(false));
        Run(1.4f);  // every hit has landed; the monsters' phase has not begun
        EXPECT_EQ(phaseEnds, 0) << c.name;
        for (size_t i = 0; i < row.size(); ++i) {
            EXPECT_EQ(HP(row[i]), c.left[i]) << c.name << ", monster " << i;
            // Debuffs can be read only on survivors; for the dead the HP check says enough.
            if (row[i]) {
                EXPECT_EQ(row[i]->GetDebuff(c.debuff), c.debuffs[i]) << c.name << ", monster " << i;
            }
        }
        EXPECT_EQ(flying->GetHP(), 100) << c.name;
        // Four seconds in all, time for the whole monsters' phase, so a second hand-over would
        // show up in the count.
        Run(2.6f);
        EXPECT_EQ(phaseEnds, 1) << c.name << ": the attack hands on to the monsters once";
        EXPECT_FALSE(player->spBallEff->gameObject()->activeSelf()) << c.name;
    }
}

TEST_F(PlayerAttackTest, AFlyingTargetIsNeverPiercedThrough) {
    for (int ball : {E_BALL::NORMAL, E_BALL::SHURIKEN}) {
        Fresh();
        // Both reasons to carry on are given, the leftover ability and a shuriken value of 3. The
        // hit leaves 30 - 10 = 20, enough to kill the 15 HP behind, so any piercing would show.
        GrantAbility(104, 1);
        AddBallRow(ball, {3, 3, 3});
        SetShotDamage(30);
        engine::Ref<Monster> sky(Target(1, 10, kSky));
        Monster* behind = Target(2, 15);
        player->StartAttack(sky.Get(), ball, 1, pegs->GetPegDmg(true), pegs->GetPegDmg(false));
        Run(4.0f);
        EXPECT_FALSE(sky);
        EXPECT_EQ(behind->GetHP(), 15) << ball;
        EXPECT_EQ(phaseEnds, 1);
    }
}

TEST_F(PlayerAttackTest, ThunderStrikesBothLanesOfTheTargetsSlot) {
    AddBallRow(E_BALL::SPARK, {1, 2, 3});
    SetShotDamage(12);
    Monster* target = Target(2, 50);
    Monster* above = Target(2, 50, kSky);
    // One slot further on, to show that the strike covers a column and not a neighbourhood.
    Monster* beside = Target(3, 50);
    player->StartAttack(target, E_BALL::SPARK, 1, pegs->GetPegDmg(true), pegs->GetPegDmg(false));
    Run(1.4f);
    EXPECT_EQ(target->GetHP(), 38);
    EXPECT_EQ(above->GetHP(), 38);
    EXPECT_EQ(beside->GetHP(), 50);
    EXPECT_EQ(phaseEnds, 0);
    Run(0.2f);
    EXPECT_EQ(phaseEnds, 1) << "1 s after the launch";
    EXPECT_EQ(CountSound("sfx_skill_lightning"), 1);
}

TEST_F(PlayerAttackTest, AMeteorFallsOnTheTargetAndSplashesEveryoneFromItsSlotOn) {
    struct Case {
        std::vector<std::pair<int, int>> abilities;
        int main, splash;
    };
    // The splash is a fifth of the main damage: 30 gives 6. Ability 10037 adds its 30 to the 20
    // percent, so half of 30 is 15. Ability 10038 adds its 10 to the main damage instead, and the
    // splash follows it: a fifth of 40 is 8.
    const Case cases[] = {{{}, 30, 6}, {{{10037, 30}}, 30, 15}, {{{10038, 10}}, 40, 8}};
    for (const Case& c : cases) {
        Fresh();
        for (auto [a, v] : c.abilities) GrantAbility(a, v);
        AddBallRow(E_BALL::METEOR);
        SetShotDamage(30);
        Monster* target = Target(3, 100);
        Monster* nearer = Target(2, 100);
        // Both lanes count for the splash, in the target's own slot as well as behind it.
        std::vector<Monster*> splashed = {Target(3, 100, kSky), Target(5, 100), Target(6, 100, kSky)};
        player->StartAttack(target, E_BALL::METEOR, 1, pegs->GetPegDmg(true), pegs->GetPegDmg(false));
        Run(6.0f);
        EXPECT_EQ(target->GetHP(), 100 - c.main);
        EXPECT_EQ(nearer->GetHP(), 100) << "nearer than the target";
        for (Monster* m : splashed) EXPECT_EQ(m->GetHP(), 100 - c.splash);
        EXPECT_EQ(CountSound("sfx_skill_meteor_hit"), 4);
        EXPECT_EQ(phaseEnds, 1);
        // The markers come from the shared effects object, so each has to be hidden again once the
        // attack is over.
        for (auto& g : effects->list_MeteorGuide) EXPECT_FALSE(g->gameObject()->activeSelf());
    }
}

TEST_F(PlayerAttackTest, AttacksEndOnTheirOwnTimetable) {
    struct Case {
        int ball;
        float endsAfter;  // seconds after StartAttack
    };
    // Launch at 0.5 s; a single hit ends 1 s later, thunder too; a lone meteor 2 s + 0.6 s later.
    for (const Case& c :
         {Case{E_BALL::NORMAL, 1.5f}, Case{E_BALL::SPARK, 1.5f}, Case{E_BALL::METEOR, 3.1f}}) {
        Fresh();
        AddBallRow(c.ball);
        SetShotDamage(5);
        Monster* target = Target(1, 100);
        player->StartAttack(target, c.ball, 1, pegs->GetPegDmg(true), pegs->GetPegDmg(false));
        // The end is boxed in from both sides: for 1.5 s nothing may have ended at 1.4 s, and the
        // turn must have passed at 1.6 s.
        Run(c.endsAfter - 0.1f);
        EXPECT_EQ(phaseEnds, 0) << c.ball;
        Run(0.2f);
        EXPECT_EQ(phaseEnds, 1) << c.ball;
    }
}

TEST_F(PlayerAttackTest, FireAndVampireBallsCostHPBeforeTheThrow) {
    struct Case {
        int ball;
        std::vector<std::pair<int, int>> abilities;
        int hp;
        int hpAfter;
        bool hits;
    };
    // The cost is 10 percent of a maximum of 100, so 10 HP. Defence of 4 lowers it to 6, which
    // leaves 94. With 8 HP left the cost is lethal, and the target keeps all its 100 HP.
    const Case cases[] = {
        {E_BALL::VAMPIRE, {}, 100, 90, true},          // 10 % of the maximum
        {E_BALL::VAMPIRE, {{3, 4}}, 100, 94, true},    // defence counts, the shield does not
        {E_BALL::FIRE, {{101, 50}}, 100, 90, true},    // the shield does not take the cost
        {E_BALL::FIRE, {{10036, 1}}, 100, 100, true},  // the fire ball for free
        {E_BALL::FIRE, {}, 8, 0, false},               // the cost kills: nothing is thrown
    };
    for (const Case& c : cases) {
        Fresh();
        for (auto [a, v] : c.abilities) GrantAbility(a, v);
        AddBallRow(c.ball, {10, 10, 10});
        SetShotDamage(30);
        // After the abilities, since a shield is worked out when the player is set up.
        SetPlayerHP(c.hp, 100);
        Monster* target = Target(1, 100);
        player->StartAttack(target, c.ball, 1, pegs->GetPegDmg(true), pegs->GetPegDmg(false));
        Run(4.0f);
        EXPECT_EQ(player->GetHP(), c.hpAfter) << c.ball;
        EXPECT_EQ(target->GetHP(), c.hits ? 70 : 100) << c.ball;
        // Either the attack ends in a phase or the player's death is handled; the sum also rules
        // out both happening.
        EXPECT_EQ(phaseEnds + deathsHandled, 1) << "one monsters' phase either way";
        for (auto& e : effects->list_Battle)
            EXPECT_FALSE(e->gameObject()->activeSelf()) << "the fireball ended";
    }
}

}  // namespace
