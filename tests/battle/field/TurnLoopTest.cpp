/*
 * Plays single turns of a battle and checks who is targeted, who acts, what enters the lanes and
 * how the battle ends. The fixture starts a real stage, empties both lanes and lets each test
 * place monsters by slot, where slot 0 means queued. RunPhase then skips the shot: it marks the
 * peg field as finished, ends the player's attack and steps frames until the next shot can be
 * taken. Tests that need the attack itself call StartPlayerAttack or StartBombAttack instead.
 * Tables and user data are shared by the whole process, so a test that edits a table puts the old
 * values back.
 */
#include <algorithm>
#include <map>

#include "battle/BattleFixture.h"
#include "battle/board/E_BALL.h"

namespace {

using State = Monster::E_MONSTER_STATE;

// A field with no stage built: monsters are placed by hand.
class FieldTest : public BattleTest {
  protected:
    // A stage is started first because the tests need its player, board and stage row, then its
    // own monsters are thrown away. The run has two balls, which is the queue size the reload test
    // expects to get back.
    void SetUp() override {
        BattleTest::SetUp();
        SetRun({{E_BALL::NORMAL, 1}, {E_BALL::NORMAL, 1}}, 1000);
        ASSERT_TRUE(StartStage(1, 101));
        // The loops walk copies, so the iteration holds even if destroying a monster changes the
        // lane's list.
        for (Monster* m : std::vector<Monster*>(field->listMon_Ground))
            engine::GameObject::Destroy(m->gameObject());
        for (Monster* m : std::vector<Monster*>(field->listMon_Sky))
            engine::GameObject::Destroy(m->gameObject());
        field->listMon_Ground.clear();
        field->listMon_Sky.clear();
        Frame();
    }
    // Runs the monsters' phase and the frames after it; returns the monsters in the order they acted.
    std::vector<Monster*> RunPhase(int frames = 600) {
        // A monster counts as having acted when it was waiting at one look and is out of
        // ACTION_WAIT at the next. Two monsters that leave the state within the same frame are
        // recorded ground lane first, then in list order, so the result only tells frames apart.
        std::vector<Monster*> order;
        std::map<Monster*, bool> waiting;
        auto look = [&] {
            for (auto* lane : {&field->listMon_Ground, &field->listMon_Sky})
                for (Monster* m : *lane) {
                    bool w = m->GetState() == State::ACTION_WAIT;
                    if (waiting[m] && !w) order.push_back(m);
                    waiting[m] = w;
                }
        };
        // Living, unfrozen monsters are seeded as waiting before the phase begins. One that
        // already acts inside EndPlayerAttack is therefore caught by the first look, while a
        // frozen one stays out of the result unless it really enters ACTION_WAIT.
        for (auto* lane : {&field->listMon_Ground, &field->listMon_Sky})
            for (Monster* m : *lane) waiting[m] = m->IsAlive() && !m->IsDebuff(E_MON_DEBUFF::FREEZE);
        pegs->SetPegState(PegManager::E_PEGFIELD_STATE::END);  // as after a shot
        field->EndPlayerAttack();
        look();
        // Running out of frames is not reported here; a test that depends on the turn having
        // finished has to check IsReady itself.
        for (int i = 0; i < frames && !testing_support::BattleBot(*field, *pegs).IsReady(); ++i) {
            Frame();
            look();
        }
        return order;
    }
};

// g2 is added before g1, so taking the first monster in the list would give the wrong answer. g1
// and s1 share slot 1, which makes filter 0 decide the tie for the ground. Filter 2 reaches the
// sky monster, and 3 and -1 match nobody. The queued monster in slot 0 is not a target, though
// FindPosOrderMonster can still find it.
TEST_F(FieldTest, TargetIsTheLowestSlotGroundFirst) {
    Monster* g2 = AddMonster(kGroundMonster, 2);
    Monster* s1 = AddMonster(kSkyMonster, 1);
    Monster* g1 = AddMonster(kGroundMonster, 1);
    Monster* queued = AddMonster(kGroundMonster, 0);
    struct Case {
        int filter;
        Monster* target;
    } cases[] = {{0, g1}, {1, g1}, {2, s1}, {3, nullptr}, {-1, nullptr}};
    for (const Case& c : cases) EXPECT_EQ(field->FindAttackMonster(c.filter), c.target) << c.filter;
    // The overhit from g1 passes to g2 and not to s1, which stands in g1's own slot in the other
    // lane.
    EXPECT_EQ(field->FindOverHitNextMonster(g1), g2);
    EXPECT_EQ(field->FindOverHitNextMonster(g2), nullptr);
    EXPECT_EQ(field->FindPosOrderMonster(0, 1), queued);
    EXPECT_EQ(field->FindPosOrderMonster(1, 3), nullptr);
}

// Filter 1 does not fall back to the sky lane when the ground is empty; filter 0 does find the
// same monster.
TEST_F(FieldTest, BigBallFindsNoSkyTarget) {
    AddMonster(kSkyMonster, 1);
    EXPECT_EQ(field->FindAttackMonster(1), nullptr);
    EXPECT_NE(field->FindAttackMonster(0), nullptr);
}

// Slots are filled out of order, so the expected g1, s1, g2, s3 can only come from sorting by
// slot, with the lane breaking the tie in slot 1.
TEST_F(FieldTest, MonstersActOnceEachLowestSlotFirstGroundBeforeSky) {
    Monster* g2 = AddMonster(kGroundMonster, 2);
    Monster* s1 = AddMonster(kSkyMonster, 1);
    Monster* g1 = AddMonster(kGroundMonster, 1);
    Monster* s3 = AddMonster(kSkyMonster, 3);
    std::vector<Monster*> order = RunPhase();
    EXPECT_EQ(order, (std::vector<Monster*>{g1, s1, g2, s3}));
    EXPECT_TRUE(testing_support::BattleBot(*field, *pegs).IsReady());  // the next turn was prepared
}

// The freeze count drops from 2 to 1 in the phase the monster sits out, so a count of 2 costs it
// two phases.
TEST_F(FieldTest, FrozenMonsterSkipsThePhaseButCountsDown) {
    Monster* frozen = AddMonster(kGroundMonster, 1);
    Monster* other = AddMonster(kGroundMonster, 3);
    frozen->SetDebuffCount(E_MON_DEBUFF::FREEZE, 2);
    std::vector<Monster*> order = RunPhase();
    EXPECT_EQ(order, std::vector<Monster*>{other});
    EXPECT_EQ(frozen->GetDebuff(E_MON_DEBUFF::FREEZE), 1);
}

// Slot 6 is taken per lane: the blocker holds the ground entry, yet the first sky monster moves
// in. The two left over stay in slot 0, and the single entry causes a single redraw of the waiting
// list.
TEST_F(FieldTest, QueuedMonsterEntersSlotSixOnlyWhenItIsFree) {
    Monster* blocker = AddMonster(kGroundMonster, 6);
    blocker->SetDebuffCount(E_MON_DEBUFF::FREEZE, 5);  // stays in slot 6
    Monster* waitingGround = AddMonster(kGroundMonster, 0);
    Monster* sky = AddMonster(kSkyMonster, 0);
    Monster* sky2 = AddMonster(kSkyMonster, 0);
    RunPhase();
    EXPECT_EQ(waitingGround->GetPosOrder(), 0);
    EXPECT_EQ(sky->GetPosOrder(), 6);
    EXPECT_EQ(sky2->GetPosOrder(), 0);  // one per lane and phase
    EXPECT_EQ(events.nextMonsterRedraws, 1);
    EXPECT_EQ(field->GetNextMonsterList(), (std::vector<Monster*>{waitingGround, sky2}));
}

// Killing the only monster on the field must not count as a clear while another is queued. The
// phase brings that one into slot 6, and its death then ends the battle.
TEST_F(FieldTest, ClearedFieldWithQueuedMonstersGoesOn) {
    Monster* front = AddMonster(kGroundMonster, 1);
    Monster* queued = AddMonster(kSkyMonster, 0);
    int clears = 0;
    events.onClearSelect = [&] { ++clears; };
    front->SetDmg(front->GetMaxHP(), nullptr, 1);
    RunPhase();
    EXPECT_EQ(clears, 0);
    EXPECT_EQ(queued->GetPosOrder(), 6);
    EXPECT_EQ(field->GetMonsterKillCount(), 1);

    queued->SetDmg(queued->GetMaxHP(), nullptr, 1);
    RunPhase(10);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(field->GetGameState(), E_INGAME_STATE::BATTLE_END);
}

// The queue is cut to one ball, so this attack empties it and forces a reload, which costs the
// player an extra monster phase.
TEST_F(FieldTest, EmptyQueueGivesTheMonstersASecondPhase) {
    Monster* m = AddMonster(kGroundMonster, 3);  // steps one slot forward at each of its actions
    pegs->GetListBallData().resize(1);
    pegs->SetPegState(PegManager::E_PEGFIELD_STATE::END);
    field->StartPlayerAttack();  // no hits: no attack, and the queue's last ball is used up
    bool sawReload = false;
    testing_support::BattleBot bot(*field, *pegs);
    // The reload flag is down again once the next shot is ready, so it has to be sampled on the
    // frames in between.
    for (int i = 0; i < 600 && !bot.IsReady(); ++i) {
        sawReload = sawReload || field->IsReload();
        Frame();
    }
    EXPECT_TRUE(sawReload);
    EXPECT_FALSE(field->IsReload());
    EXPECT_EQ(pegs->ReloadCount(), 2);
    // From slot 3 the monster steps to 2 in the usual phase and to 1 in the extra one.
    EXPECT_EQ(m->GetPosOrder(), 1);  // two phases
    EXPECT_EQ(pegs->GetListBallData().size(), 2u);
}

// The heal is the table's attack value times the hits, so two hits give twice GetAtk(1) and none
// give nothing. Whether the ball leaves the run depends on the last argument of SetRun and not on
// the hits: with 10 it is spent even without a hit, with 0 it stays.
TEST_F(FieldTest, HealingBallHealsTheHitPartAndASpentHealerLeavesTheRun) {
    struct Case {
        int hits, atk;
        bool healed, spent;
    } cases[] = {{2, 10, true, true}, {0, 10, false, true}, {0, 0, false, false}};
    const auto* row = TableManager::Data_Ball.GetInfo(E_BALL::HEALING);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hits * 100 + c.atk);
        SetRun({{E_BALL::HEALING, 1}, {E_BALL::NORMAL, 1}}, 100, c.atk);
        ASSERT_TRUE(StartStage(1, 101));
        pegs->SetReadyBall(E_BALL::HEALING, 1);
        auto& queue = pegs->GetListBallData();
        // The attack uses the ball at the head of the queue, so the healing ball is moved there
        // while the rest keep their order.
        std::stable_partition(queue.begin(), queue.end(),
                              [](auto& b) { return b->GetIdx() == E_BALL::HEALING; });
        // Hurt the player first, or a full health bar would leave no room for the heal.
        field->player->AddDmg(50, false, false);
        int before = field->player->GetHP();
        for (int i = 0; i < c.hits; ++i) pegs->AddPegCollCount();
        field->StartPlayerAttack();
        EXPECT_EQ(field->player->GetHP() - before, c.healed ? row->GetAtk(1) * c.hits : 0);
        auto& balls = UserData::Instance().StageData().GetList_Ball();
        bool inRun =
            std::any_of(balls.begin(), balls.end(), [](auto& b) { return b->GetIdx() == E_BALL::HEALING; });
        EXPECT_EQ(inRun, !c.spent);
    }
}

// The relics take 20 off in total: 30 becomes 10, and 10 would become -10 but stops at 0. Without
// that floor the bomb would heal its target, which the check against the maximum HP also guards.
TEST_F(FieldTest, BombDamageIsNeverNegative) {
    struct Case {
        float bombAtk;
        bool relics;  // the relics that lower bombs by 15 and 5
        int damage;
    } cases[] = {{30, false, 30}, {30, true, 10}, {10, true, 0}};
    auto& define = TableManager::Data_Define.infos;
    const float saved = define["bomb_atk"];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bombAtk);
        define["bomb_atk"] = c.bombAtk;
        auto& relics = UserData::Instance().StageData().GetList_Relic();
        relics.clear();
        if (c.relics) relics = {202, 112};
        Monster* m = AddMonster(110, 5);  // strong enough to live through a bomb
        int before = m->GetHP();
        pegs->AddBombCount();
        field->StartBombAttack();
        Frame(100);  // the bomb lands 1.2 s after its throw
        EXPECT_EQ(before - m->GetHP(), c.damage);
        EXPECT_LE(m->GetHP(), m->GetMaxHP());
        // Finish the turn before the next case, then take the monster out of the lane by hand so
        // that the next one stands alone in slot 5.
        RunPhase();
        engine::GameObject::Destroy(m->gameObject());
        std::erase(field->listMon_Ground, m);
    }
    define["bomb_atk"] = saved;
    UserData::Instance().StageData().GetList_Relic().clear();
}

// The revive handler accepts at once, so the first death brings the player back with half of the
// maximum HP, rounded down, and the turn goes on. The second death makes no new offer and fails
// the run.
TEST_F(FieldTest, DeathOffersTheAdReviveOnceThenFails) {
    AddMonster(kGroundMonster, 4);
    events.onRevive = [](std::function<void()> revive) { revive(); };
    Player* player = field->player.Get();

    player->AddDmg(player->GetHP(), false, false);
    RunPhase(120);
    EXPECT_EQ(events.revives, 1);
    EXPECT_TRUE(player->IsAlive());
    EXPECT_EQ(player->GetHP(), player->GetMaxHP() / 2);
    EXPECT_TRUE(testing_support::BattleBot(*field, *pegs).IsReady());

    player->AddDmg(player->GetHP(), false, false);
    RunPhase(120);
    EXPECT_EQ(events.revives, 1);
    EXPECT_EQ(events.fails, 1);
    EXPECT_FALSE(player->IsAlive());
}

// Roads of a stage: a fire road hurts and gives a new road ball, a relic road opens its chest once and is a
// fire road afterwards, a stage road leads on.
TEST_F(FieldTest, RoadsHurtRewardAndLeadOn) {
    AddMonster(kGroundMonster, 1);
    // The roads are changed in a local copy, which leaves the table row alone. The field keeps a
    // pointer to it, so the copy has to live until the last frame of the test.
    TableInfo::StageInfo roads = *field->stageInfo;
    roads.clearRoad = {"fire", "relic", "stage_102"};
    field->stageInfo = &roads;
    int chests = 0;
    events.onClearRelic = [&](std::function<void()> close) {
        ++chests;
        close();
    };
    events.takeNextStage = true;
    Player* player = field->player.Get();
    int hp = player->GetHP();

    field->ReadyStageRoad();
    Frame(120);
    ASSERT_EQ(pegs->ball->GetIdx(), E_BALL::ROAD);
    ASSERT_TRUE(testing_support::BattleBot(*field, *pegs).IsReady());

    struct Step {
        int road;
        int hpLost, chests;
    } steps[] = {{1, GameField::kFireRoadDamage, 0}, {2, 0, 1}, {2, GameField::kFireRoadDamage, 1}};
    // Roads count from 1, so road 1 is "fire" and road 2 is "relic". HP loss is measured per step,
    // since hp is read again after each, while the chest count adds up: the second visit to road 2
    // costs HP and leaves it at 1.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.road);
        pegs->ball->SetBall(E_BALL::NORMAL, 1);  // any other ball is readied anew by the road
        field->SetNextStage(s.road);
        EXPECT_EQ(hp - player->GetHP(), s.hpLost);
        EXPECT_EQ(chests, s.chests);
        EXPECT_EQ(pegs->ball->GetIdx(), E_BALL::ROAD);
        hp = player->GetHP();
    }
    EXPECT_TRUE(field->isRelicReward);
    field->SetNextStage(3);
    Frame(150);
    EXPECT_EQ(events.nextStages, std::vector<int>{102});
}

class MissingDataTest : public BattleTest {};

// Each attempt breaks one link of the chain from stage row to monster group to monster. The groups
// are restored between attempts so that each fails for its own reason, and the last start shows
// that a failed one leaves nothing behind that blocks a good one.
TEST_F(MissingDataTest, AStageThatCannotBeBuiltEndsTheRun) {
    SetRun({{E_BALL::NORMAL, 1}});
    auto& groups = TableManager::Data_MonsterGroup.infos;
    auto savedGroups = groups;

    EXPECT_FALSE(StartStage(1, 999999));  // no stage row
    groups.erase(101);
    EXPECT_FALSE(StartStage(1, 101));  // no monster group
    groups = savedGroups;
    groups[101][0].monsterIdx = 424242;
    EXPECT_FALSE(StartStage(1, 101));  // a monster missing from the table
    groups = savedGroups;

    EXPECT_EQ(events.ends, 3);
    EXPECT_EQ(pegs->GetMap(), nullptr);
    EXPECT_TRUE(field->listMon_Ground.empty() && field->listMon_Sky.empty());
    EXPECT_TRUE(StartStage(1, 101));
    EXPECT_NE(pegs->GetMap(), nullptr);
}

}  // namespace
