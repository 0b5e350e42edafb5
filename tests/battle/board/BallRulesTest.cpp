#include <algorithm>

#include "battle/BattleFixture.h"
#include "battle/board/E_BALL.h"

namespace {

int OffPegs(PegManager* pegs) {
    const auto& all = pegs->GetMap()->GetListPeg();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [](Peg* p) { return p->IsPegOff(); }));
}
int Bombs(PegManager* pegs) {
    const auto& all = pegs->GetMap()->GetListPeg();
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [](Peg* p) { return p->GetPegType() == E_PEG::BOMB; }));
}

// Eight contacts with normal pegs for every ball kind: what its own contact rule adds to the shot, and the
// damage the shot then deals (per-hit value at its level times the hits, plus the equipment's 10).
TEST_F(BattleTest, EachBallKindsContactAndDamageRule) {
    struct Case {
        int kind, level;
        int bombsMade;  // pegs turned into bombs
        int copies;     // copies the main ball made
        bool spark;     // neighbours knocked off besides the touched pegs
    } cases[] = {
        {E_BALL::ROAD, 1, 0, 0, false},     {E_BALL::NORMAL, 1, 0, 0, false},
        {E_BALL::SPEAR, 1, 0, 0, false},    {E_BALL::SHURIKEN, 1, 0, 0, false},
        {E_BALL::PUNCH, 1, 0, 0, false},    {E_BALL::ICE, 1, 0, 0, false},
        {E_BALL::FIRE, 1, 0, 0, false},     {E_BALL::SPARK, 1, 0, 0, true},
        {E_BALL::VAMPIRE, 1, 0, 0, false},  {E_BALL::BOMB, 1, 1, 0, false},
        {E_BALL::BOMB, 2, 2, 0, false},     {E_BALL::BIG, 1, 0, 0, false},
        {E_BALL::TRAP, 1, 0, 0, false},     {E_BALL::COPY, 1, 0, 1, false},
        {E_BALL::COPY, 2, 0, 2, false},     {E_BALL::HEALING, 1, 0, 0, false},
        {E_BALL::BILND, 1, 0, 0, false},    {E_BALL::MAGMA, 1, 0, 0, false},
        {E_BALL::ONLY_CRI, 1, 0, 0, false}, {E_BALL::METEOR, 1, 0, 0, false},
    };
    constexpr int kContacts = 8;
    for (const Case& c : cases) {
        SCOPED_TRACE("ball " + std::to_string(c.kind) + " level " + std::to_string(c.level));
        SetRun({{c.kind, c.level}}, 100, 10);
        InFlight(12, c.kind, c.level);
        int bombsBefore = Bombs(pegs);
        for (int i = 0; i < kContacts; ++i) {
            Peg* peg = FindPeg(E_PEG::NORMAL);
            ASSERT_NE(peg, nullptr);
            Touch(pegs->ball.Get(), peg->gameObject());
        }
        EXPECT_EQ(Bombs(pegs) - bombsBefore, c.bombsMade);
        EXPECT_EQ(static_cast<int>(pegs->GetListCloneBall().size()), c.copies);
        if (c.spark) {
            EXPECT_GT(OffPegs(pegs), kContacts);
            EXPECT_GT(pegs->GetPegCollCount(), kContacts);
        } else {
            EXPECT_EQ(pegs->GetPegCollCount(), kContacts);
        }
        const auto* row = TableManager::Data_Ball.GetInfo(c.kind);
        // A spark may reach a critical peg; the shot's per-hit value is then the critical one.
        int per = pegs->IsPegCri() ? row->GetCri(c.level) : row->GetAtk(c.level);
        EXPECT_EQ(pegs->IsPegCri(), c.spark && pegs->IsPegCri());
        EXPECT_EQ(pegs->GetPegDmg(true), per * pegs->GetPegCollCount() + 10);
        EXPECT_EQ(pegs->GetPegDmg(false), per * pegs->GetPegCollCount());
    }
}

// The road ball counts hits but a critical peg does nothing for it; the fire ball explodes a bomb at once.
TEST_F(BattleTest, RoadAndFireBallsOnSpecialPegs) {
    SetRun({{E_BALL::NORMAL, 1}});
    InFlight(2, E_BALL::ROAD, 1);
    Touch(pegs->ball.Get(), FindPeg(E_PEG::CRITICAL)->gameObject());
    EXPECT_FALSE(pegs->IsPegCri());
    EXPECT_EQ(pegs->GetPegCollCount(), 1);

    struct Case {
        int kind;
        bool explodes;
    } cases[] = {{E_BALL::NORMAL, false}, {E_BALL::FIRE, true}};
    for (const Case& c : cases) {
        InFlight(2, c.kind, 1);
        pegs->InitBombCount();
        Peg* bomb = FindPeg(E_PEG::BOMB);
        Touch(pegs->ball.Get(), bomb->gameObject());
        EXPECT_EQ(!bomb->gameObject()->activeSelf(), c.explodes) << c.kind;
        EXPECT_EQ(pegs->GetBombCount(), c.explodes ? 1 : 0) << c.kind;
    }
}

TEST_F(BattleTest, WallsPushTheBallBackIntoTheBoard) {
    SetRun({{E_BALL::NORMAL, 1}});
    InFlight(2, E_BALL::NORMAL, 1);
    auto* rb = pegs->ball->rigid.Get();
    rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    auto* left = root->FindPath("PegManager/PegField/Block_L");
    auto* right = root->FindPath("PegManager/PegField/Block_R");
    struct Case {
        engine::GameObject* wall;
        float vx, expected;
    } cases[] = {{left, -2, 2}, {left, -0.1f, 0.5f}, {right, 2, -2}, {right, 0.1f, -0.5f}, {right, -3, -3}};
    for (const Case& c : cases) {
        rb->SetVelocity({c.vx, -1});
        Touch(pegs->ball.Get(), c.wall);
        EXPECT_FLOAT_EQ(rb->velocity().x, c.expected);
        EXPECT_FLOAT_EQ(rb->velocity().y, -1);
    }
    EXPECT_EQ(pegs->GetPegCollCount(), 0);  // walls give hits only with the wall relic
}

// A copy ball of value 2 ends with four balls; copies start where the copying ball is, even after the main
// ball has left; the shot ends when the last of them is out.
TEST_F(BattleTest, CopiesMultiplyFromTheCopyingBallAndTheShotWaitsForAll) {
    SetRun({{E_BALL::COPY, 2}});
    InFlight(12, E_BALL::COPY, 2);
    Ball* main = pegs->ball.Get();
    Touch(main, FindPeg(E_PEG::NORMAL)->gameObject());
    Touch(main, FindPeg(E_PEG::NORMAL)->gameObject());
    ASSERT_EQ(pegs->GetListCloneBall().size(), 2u);
    auto* exit2 = root->FindPath("PegManager/PegField/Block_Road_2");
    Touch(main, exit2);
    EXPECT_FALSE(main->gameObject()->activeSelf());

    Ball* first = pegs->GetListCloneBall()[0].Get();
    ASSERT_EQ(first->CreateCopyBallCount(), 1);
    first->transform().SetPosition({-2, -3, 0});
    Touch(first, FindPeg(E_PEG::NORMAL)->gameObject());
    ASSERT_EQ(pegs->GetListCloneBall().size(), 3u);
    Ball* third = pegs->GetListCloneBall()[2].Get();
    EXPECT_TRUE(third->gameObject()->activeSelf());
    EXPECT_NEAR(third->transform().position().x, -2, 1e-4);
    EXPECT_NEAR(third->transform().position().y, -3, 1e-4);

    int attacks = 0;
    field->stageInfo = nullptr;
    for (const auto& b : std::vector<engine::Ref<Ball>>(pegs->GetListCloneBall())) {
        EXPECT_EQ(pegs->GetPegState(), PegManager::E_PEGFIELD_STATE::SHOOT);
        Touch(b.Get(), exit2);
        if (pegs->GetPegState() != PegManager::E_PEGFIELD_STATE::SHOOT) ++attacks;
    }
    EXPECT_EQ(attacks, 1);
    EXPECT_TRUE(pegs->GetListCloneBall().empty());
}

TEST_F(BattleTest, LiveCopiesAreCapped) {
    SetRun({{E_BALL::COPY, 1}});
    InFlight(12, E_BALL::COPY, 1);
    int made = 0;
    for (int i = 0; i < PegManager::kMaxCloneBalls + 8; ++i)
        if (pegs->CreateCopyBall(0)) ++made;
    EXPECT_EQ(made, PegManager::kMaxCloneBalls);
}

// Two exits touched in the same step move the run once.
TEST_F(BattleTest, TwoExitsInOneStepTakeOneRoad) {
    SetRun({{E_BALL::NORMAL, 1}});
    ASSERT_TRUE(StartStage(1, 101));
    events.takeNextStage = true;
    const std::vector<int>& stages = events.nextStages;
    pegs->SetReadyBall(E_BALL::ROAD, 1);
    pegs->SetPegState(PegManager::E_PEGFIELD_STATE::SHOOT);
    pegs->ball->StartShoot();
    Touch(pegs->ball.Get(), root->FindPath("PegManager/PegField/Block_Road_1"));
    Touch(pegs->ball.Get(), root->FindPath("PegManager/PegField/Block_Road_2"));
    Frame(200);
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages[0],
              field->stageInfo ? TableManager::Data_Stage.GetStageInfo(1, 101)->GetClearRoadStage(0) : 0);
}

}  // namespace

namespace {

// A ball that stops moving is put back into the world, and after a few tries taken off the board, so no
// shot waits for ever: the main ball's shot ends, the road ball is readied again.
TEST_F(BattleTest, AWedgedBallIsFreedAndTheShotEnds) {
    SetRun({{E_BALL::NORMAL, 1}, {E_BALL::NORMAL, 1}});
    struct Case {
        int kind;
    } cases[] = {{E_BALL::NORMAL}, {E_BALL::ROAD}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        InFlight(2, c.kind, 1);
        field->stageInfo = nullptr;
        int seconds = 0;
        while (pegs->ball->IsShoot() && seconds < 30) {
            Frame(60);
            ++seconds;
        }
        EXPECT_GT(seconds, static_cast<int>(Ball::kStuckSeconds) * Ball::kMaxStuckResets);
        EXPECT_LT(seconds, 30);
        if (c.kind == E_BALL::ROAD) {
            EXPECT_EQ(pegs->GetPegState(), PegManager::E_PEGFIELD_STATE::READY);
            EXPECT_TRUE(pegs->ball->gameObject()->activeSelf());
        } else {
            EXPECT_NE(pegs->GetPegState(), PegManager::E_PEGFIELD_STATE::SHOOT);
        }
    }
}

}  // namespace
