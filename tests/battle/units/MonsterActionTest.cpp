/*
 * Drives the monsters' phase from EndPlayerAttack and checks where each monster ends up, what it
 * does to the player and that the turn is passed on. A test spawns monsters from table rows,
 * starts the phase, lets time run and then reads slots, countdowns and HP together with the
 * fixture's counters phaseEnds and deathsHandled. Those counters catch a turn that is lost or
 * handed on twice, which the monsters' own state would not show. The later tests cover payout on
 * death, entry from the queue and destruction in mid-action.
 */
#include <functional>

#include "UnitFixture.h"
#include "engine/core/Ref.h"
#include "profile/GameManager.h"

namespace {

using D = E_MON_DEBUFF;

class MonsterActionTest : public UnitTest {
  protected:
    // A frozen monster holds its slot and never acts.
    Monster* Blocker(int slot, int lane = kGround) {
        // Fifty turns of freeze outlast any test here, so the slot stays taken for the whole run.
        Monster* m = Spawn(slot, {.posType = lane});
        m->SetDebuffCount(D::FREEZE, 50);
        return m;
    }
    // Local position expected for a slot: x comes from the same function as in the game, and the
    // flying lane lies 1.25 above the ground.
    engine::Vec3 SlotPosition(int slot, bool sky = false) const {
        return {GameManager::GetMonsterPosX(static_cast<float>(slot)), sky ? 1.25f : 0.0f, 0};
    }
    int HP(const engine::Ref<Monster>& m) const { return m ? m->GetHP() : 0; }
};

// Each way an action can go ends in exactly one call for the next monster: a monster acting after it (the
// witness, in the other lane so it blocks nobody) counts down once, and the phase ends once.
TEST_F(MonsterActionTest, EveryKindOfActionHandsTheTurnOnExactlyOnce) {
    struct Case {
        const char* name;
        MonsterRow row;
        int slot;
        std::function<void(Monster&)> prepare;
        int slotAfter;  // -1: dead
        int playerLoss;
    };
    // Rows leave out what they don't care about. In "move" the countdown of 1 runs out at once and
    // the monster goes from slot 4 to 4 - 2 = 2. In "move, then attack countdown" it steps from 3
    // to 2 but must still wait, as its attack countdown is 2, so the player loses nothing.
    const Case cases[] = {
        {"move countdown", {.moveTurn = 3}, 4, nullptr, 4, 0},
        {"move", {.moveValue = 2, .moveTurn = 1}, 4, nullptr, 2, 0},
        {"move, then attack countdown", {.boundary = 6, .moveTurn = 1, .atkTurn = 2}, 3, nullptr, 2, 0},
        {"melee attack", {.atk = 7, .boundary = 1}, 1, nullptr, 1, 7},
        {"ranged attack", {.atk = 4, .atkType = 2, .boundary = 6, .moveTurn = 5}, 5, nullptr, 5, 4},
        {"flying melee attack", {.posType = kSky, .atk = 3, .boundary = 2, .moveTurn = 4}, 2, nullptr, 2, 3},
        {"burnt to death", {.hp = 1}, 4, [](Monster& m) { m.SetDebuffCount(D::FIRE, 1); }, -1, 0},
        {"drained to death", {.hp = 1}, 4, [](Monster& m) { m.SetDebuffCount(D::VAMPIRE, 1); }, -1, 0},
        {"trapped", {.moveTurn = 1}, 4, [](Monster& m) { m.SetDebuffCount(D::TRAP, 2); }, 4, 0},
    };
    for (const Case& c : cases) {
        Fresh();
        Monster* m = Spawn(c.slot, c.row);
        // The reference turns false once the monster is destroyed. The raw pointer can't tell, so
        // it is read only after the reference has been checked.
        engine::Ref<Monster> actor(m);
        if (c.prepare) c.prepare(*m);
        // It starts at 9, so 8 means exactly one turn: 9 would mean the turn never reached it, and
        // 7 that it was handed on twice.
        Monster* witness = Spawn(6, {.posType = c.row.posType == kSky ? kGround : kSky, .moveTurn = 9});
        field->EndPlayerAttack();
        Run(4.0f);
        EXPECT_EQ(phaseEnds, 1) << c.name;
        EXPECT_EQ(witness->GetMoveTurn(), 8) << c.name;
        EXPECT_EQ(player->GetHP(), 1000 - c.playerLoss) << c.name;
        if (c.slotAfter < 0) {
            EXPECT_FALSE(actor) << c.name;
        } else {
            ASSERT_TRUE(actor) << c.name;
            EXPECT_EQ(m->GetPosOrder(), c.slotAfter) << c.name;
            ExpectNear(m->transform().localPosition(), SlotPosition(c.slotAfter, c.row.posType == kSky),
                       c.name);
            EXPECT_TRUE(m->GetMonsterUI() == nullptr || m->GetMonsterUI()->gameObject()->activeSelf())
                << c.name;
        }
    }
}

TEST_F(MonsterActionTest, AMonsterKilledByItsOwnReflectedHitStillHandsTheTurnOn) {
    GrantAbility(10035, 1);
    // The reflected 5 exceeds its 3 HP, so the monster dies inside its own attack. The turn must
    // still reach the witness and the kill must count once.
    engine::Ref<Monster> m(Spawn(1, {.hp = 3, .atk = 5, .boundary = 1}));
    Monster* witness = Spawn(6, {.posType = kSky, .moveTurn = 9});
    field->EndPlayerAttack();
    Run(4.0f);
    EXPECT_FALSE(m) << "5 reflected damage";
    EXPECT_EQ(player->GetHP(), 995);
    EXPECT_EQ(witness->GetMoveTurn(), 8);
    EXPECT_EQ(phaseEnds, 1);
    EXPECT_EQ(field->GetMonsterKillCount(), 1);
}

// The defence of 5 takes the whole attack of 5. Reflection works on what reaches the player, so
// nothing comes back and the monster keeps its 10 HP.
TEST_F(MonsterActionTest, AbsorbedAttacksReflectNothing) {
    GrantAbility(10035, 1);
    GrantAbility(3, 5);  // flat defence
    Monster* m = Spawn(1, {.hp = 10, .atk = 5, .boundary = 1});
    field->EndPlayerAttack();
    Run(3.0f);
    EXPECT_EQ(player->GetHP(), 1000);
    EXPECT_EQ(m->GetHP(), 10);
}

TEST_F(MonsterActionTest, WithThePlayerDeadEveryMonsterSkipsItsAction) {
    Monster* a = Spawn(1, {.atk = 5, .boundary = 1});
    Monster* b = Spawn(4, {.moveTurn = 1});
    b->SetDebuffCount(D::FIRE, 3);
    // Far more than the player's 1000 HP, and with shield and defence not asked. The player is
    // dead before the phase would start, so neither countdowns nor burns run and no phase end is
    // reported.
    player->AddDmg(5000, false, false);
    field->EndPlayerAttack();
    Run(3.0f);
    EXPECT_EQ(a->GetAtkTurn(), 1);
    EXPECT_EQ(b->GetPosOrder(), 4);
    EXPECT_EQ(b->GetHP(), 100) << "not even the burn";
    EXPECT_EQ(deathsHandled, 1);
    EXPECT_EQ(phaseEnds, 0);
}

TEST_F(MonsterActionTest, MovingTakesTheFarthestFreeSlotOfItsOwnLane) {
    struct Case {
        int slot, moveValue;
        std::vector<int> taken;
        int expected;
    };
    // A move tries the full step first, then shorter ones. From 4 by 2 the targets are 2, then 3;
    // with both taken the monster stays. The jump over a neighbour is seen for a step of 1: from 4
    // with 3 taken it lands on 2.
    const Case cases[] = {
        {4, 2, {2}, 3},     // the far step is taken, the near one is free
        {4, 1, {3}, 2},     // the only step is taken: a jump over it
        {4, 2, {2, 3}, 4},  // nowhere to go
        {2, 1, {1}, 2},     // no jump from slot 2
        {6, 3, {}, 3},      // the full step
        {2, 3, {}, 1},      // steps past slot 1 stop at it
        {5, 0, {}, 5},      // it does not move at all
    };
    for (const Case& c : cases) {
        Fresh();
        for (int t : c.taken) Blocker(t);
        // The flying blocker stands right above the expected slot, where a check that mixed the
        // lanes would go wrong. When the monster is expected to stay, slot 1 is used instead of
        // its own.
        Blocker(c.expected == c.slot ? 1 : c.expected, kSky);  // the other lane never blocks
        Monster* m = Spawn(c.slot, {.moveValue = c.moveValue, .moveTurn = 1});
        field->EndPlayerAttack();
        Run(1.0f);
        EXPECT_EQ(m->GetPosOrder(), c.expected) << "from " << c.slot << " by " << c.moveValue;
        ExpectNear(m->transform().localPosition(), SlotPosition(c.expected));
        EXPECT_EQ(phaseEnds, 1);
    }
}

TEST_F(MonsterActionTest, ATrappedMonsterKeepsCountingAndMovesOnceTheTrapEnds) {
    Monster* m = Spawn(4, {.moveTurn = 1});
    m->SetDebuffCount(D::TRAP, 2);
    // The countdown goes on below zero while the trap holds: 1, 0, -1. The move is therefore
    // overdue and happens in the first phase without the trap.
    for (int expected : {0, -1}) {
        field->EndPlayerAttack();
        Run(1.0f);
        EXPECT_EQ(m->GetPosOrder(), 4);
        EXPECT_EQ(m->GetMoveTurn(), expected);
    }
    field->EndPlayerAttack();
    Run(1.0f);
    EXPECT_EQ(m->GetPosOrder(), 3);
    EXPECT_EQ(m->GetMoveTurn(), 1) << "back to the row's countdown";
}

TEST_F(MonsterActionTest, ADeadMonsterPaysOutInAtMostFiveCoins) {
    struct Case {
        int coin, exp;
        std::vector<std::pair<int, int>> abilities;
        std::vector<int> coins;
        int expectedExp;
    };
    // Up to five coins are worth 1 each. Above that the amount is split by five and the last coin
    // takes the remainder: 7 gives four coins of 1 and one of 3, and 12 gives four of 2 and one of
    // 4. With both abilities at 50, 7 becomes 10.5, kept as 10, for gold and experience alike.
    const Case cases[] = {
        {0, 0, {}, {}, 0},
        {3, 2, {}, {1, 1, 1}, 2},
        {7, 4, {}, {1, 1, 1, 1, 3}, 4},
        {12, 4, {}, {2, 2, 2, 2, 4}, 4},
        {7, 7, {{9, 50}, {10, 50}}, {2, 2, 2, 2, 2}, 10},
    };
    for (const Case& c : cases) {
        Fresh();
        for (auto [a, v] : c.abilities) GrantAbility(a, v);
        engine::Ref<Monster> m(Spawn(2, {.hp = 5, .coin = c.coin, .exp = c.exp}));
        m->SetDmg(9, nullptr, 1);
        EXPECT_EQ(coins, c.coins) << c.coin;
        auto& run = UserData::Instance().StageData();
        int gold = 0;
        for (int g : c.coins) gold += g;
        EXPECT_EQ(run.GetStageGold(), gold);
        EXPECT_EQ(run.GetStageExp(), c.expectedExp);
        EXPECT_EQ(m->GetHP(), 0);
        EXPECT_FALSE(m->IsAlive());
        // The monster leaves the lane's list and counts as a kill within SetDmg itself, while the
        // object lives on until the frame ends. That is why its HP can still be read here.
        EXPECT_TRUE(field->listMon_Ground.empty());
        EXPECT_EQ(field->GetMonsterKillCount(), 1);
        Step();
        EXPECT_FALSE(m) << "destroyed at the end of the frame";
    }
}

TEST_F(MonsterActionTest, AQueuedMonsterEntersAtSlotSixWithAPop) {
    // Slot 0 is the queue: the monster exists but is inactive and doesn't count as alive until
    // SetMonsterPosActive brings it in.
    Monster* m = Spawn(0);
    EXPECT_FALSE(m->gameObject()->activeSelf());
    EXPECT_FALSE(m->IsAlive());
    m->SetMonsterPosActive();
    EXPECT_TRUE(m->IsAlive());
    EXPECT_EQ(m->GetPosOrder(), 6);
    ExpectNear(m->transform().localPosition(), SlotPosition(6));
    Run(0.3f);
    EXPECT_EQ(m->transform().localScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(MonsterActionTest, MonstersDestroyedInTheMiddleOfAnActionStopSilently) {
    Spawn(4, {.moveTurn = 1});                             // moving
    Spawn(1, {.posType = kSky, .atk = 5, .boundary = 1});  // attacking
    field->EndPlayerAttack();
    // Three frames are enough to start the phase but not to finish it, so InitField removes the
    // monsters while their work is pending.
    Step(3);
    field->InitField();
    Run(3.0f);
    EXPECT_EQ(phaseEnds, 0) << "nothing hands on a turn for a monster that is gone";
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MonsterActionTest, NegativeDamageNeverHeals) {
    Monster* m = Spawn(1, {.hp = 20});
    m->SetDmg(-15, nullptr, 1);
    EXPECT_EQ(m->GetHP(), 20);
    EXPECT_EQ(m->GetMaxHP(), 20);
}

}  // namespace
