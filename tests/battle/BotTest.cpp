#include <cmath>

#include "battle/BattleFixture.h"
#include "battle/board/E_BALL.h"

namespace {

using testing_support::BattleBot;

class BotTest : public BattleTest {
  protected:
    // One shot of the first ball of stage 101 at `aim`, from a fresh engine; the hash of the ball's path.
    uint64_t ShotPath(engine::Vec3 aim) {
        TearDown();
        SetUp();
        SetRun({{E_BALL::NORMAL, 1}, {E_BALL::NORMAL, 1}});
        EXPECT_TRUE(StartStage(1, 101));
        BattleBot bot(*field, *pegs);
        bot.recordPath = true;
        bot.Shoot(aim);
        EXPECT_EQ(pegs->GetPegState(), PegManager::E_PEGFIELD_STATE::SHOOT);
        EXPECT_TRUE(bot.WaitReady());
        EXPECT_GT(bot.path.size(), 10u);
        return testing_support::HashPath(bot.path);
    }
};

TEST_F(BotTest, SameSeedAndTouchesGiveTheSamePath) {
    uint64_t a = ShotPath({-1.5f, -2, 0});
    uint64_t b = ShotPath({-1.5f, -2, 0});
    uint64_t c = ShotPath({1.5f, -2, 0});
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// The touch turns the aim: absolute toward the press, then steered by the drag (right half: up turns it one
// way, left half the other), and the guide stops at the first peg it touches.
TEST_F(BotTest, AimFollowsTheTouchAndTheDrag) {
    SetRun({{E_BALL::NORMAL, 1}});
    ASSERT_TRUE(StartStage(1, 101));
    auto& input = engine::Input::Instance();
    engine::Vec3 launch = pegs->GetMap()->GetStartPos();
    auto toward = [&](engine::Vec3 p) { return std::atan2(p.y - launch.y, p.x - launch.x) * 57.29578f - 90; };
    struct Case {
        engine::Vec3 press, drag;
        float degrees;  // the ball's angle afterwards
    } cases[] = {
        {{launch.x, launch.y - 2, 0}, {0, 0, 0}, -180},        {{launch.x + 2, launch.y, 0}, {0, 0, 0}, -90},
        {{1, -2, 0}, {0, 0.5f, 0}, toward({1, -2, 0}) + 15},    // right half, up: +30 per unit
        {{-1, -2, 0}, {0, 0.5f, 0}, toward({-1, -2, 0}) - 15},  // left half, up: -30 per unit
        {{1, -2, 0}, {0.5f, 0, 0}, toward({1, -2, 0}) + 15},    // sideways counts the same
    };
    for (const Case& c : cases) {
        input.InjectPointerDown(BattleBot::ScreenPoint(c.press));
        Frame();
        if (c.drag.x != 0 || c.drag.y != 0) {
            input.InjectPointerMove(BattleBot::ScreenPoint(c.press + c.drag));
            Frame();
        }
        EXPECT_NEAR(pegs->ball->transform().rotation(), c.degrees, 0.2f);
        EXPECT_TRUE(pegs->IsBallReady());
        // Let go without a shot: the board is not ready at the release.
        pegs->SetPegState(PegManager::E_PEGFIELD_STATE::WAIT);
        input.InjectPointerUp(BattleBot::ScreenPoint(c.press + c.drag));
        Frame();
        pegs->SetPegState(PegManager::E_PEGFIELD_STATE::READY);
    }
}

TEST_F(BotTest, GuideDrawsTwentyPointsOrStopsAtTheFirstPeg) {
    SetRun({{E_BALL::NORMAL, 1}});
    ASSERT_TRUE(StartBoard(1));
    for (Peg* p : pegs->GetMap()->GetListPeg()) p->gameObject()->SetActive(false);
    engine::Vec3 launch = pegs->GetMap()->GetStartPos();
    auto& input = engine::Input::Instance();
    input.InjectPointerDown(BattleBot::ScreenPoint({launch.x, launch.y - 2, 0}));
    Frame();
    EXPECT_EQ(pegs->GetGuidePointCount(), PegManager::kGuideSteps);

    // A peg just below the launch point: the guide reaches it in its third step.
    Peg* peg = pegs->GetMap()->GetListPeg()[0];
    peg->gameObject()->SetActive(true);
    peg->transform().SetPosition({launch.x, launch.y - 0.65f, 0});
    input.InjectPointerMove(BattleBot::ScreenPoint({launch.x, launch.y - 2.1f, 0}));
    Frame();
    EXPECT_EQ(pegs->GetGuidePointCount(), 3);
    EXPECT_FALSE(peg->IsPegOff());  // the guide knocks nothing off
}

TEST_F(BotTest, DiscardsAreLimitedPerTurn) {
    SetRun({{E_BALL::NORMAL, 1}, {E_BALL::SPEAR, 1}, {E_BALL::NORMAL, 1}});
    ASSERT_TRUE(StartStage(1, 101));
    pegs->TrashChangeBall();
    EXPECT_EQ(pegs->GetTrashCount(), 1);
    EXPECT_EQ(pegs->GetListBallData().size(), 2u);
    EXPECT_FALSE(pegs->IsTrash());
    pegs->TrashChangeBall();
    EXPECT_EQ(pegs->GetListBallData().size(), 2u);
    pegs->InitTrashCount();
    EXPECT_TRUE(pegs->IsTrash());
}

// The bot plays stage 101 by touches until the stage is cleared and the road ball has led to the next.
TEST_F(BotTest, PlaysAStageToItsEndAndTakesTheRoad) {
    SetRun({{E_BALL::NORMAL, 1}, {E_BALL::NORMAL, 1}, {E_BALL::SPEAR, 1}}, 100, 5);
    ASSERT_TRUE(StartStage(1, 101));
    int clears = 0;
    events.onClearSelect = [&] {
        ++clears;
        field->ReadyStageRoad();
    };
    events.onRevive = [](std::function<void()> revive) { revive(); };
    auto& run = UserData::Instance().StageData();
    BattleBot bot(*field, *pegs);
    int shots = bot.PlayUntil([&] { return run.GetStage() != 101 && bot.IsReady(); }, 80);
    EXPECT_EQ(clears, 1);
    EXPECT_GT(field->GetMonsterKillCount() + clears, 0);
    EXPECT_NE(run.GetStage(), 101) << "shots " << shots;
    EXPECT_LT(shots, 80);
    EXPECT_EQ(field->GetGameState(), E_INGAME_STATE::BATTLE);  // the next stage is built and playing
}

}  // namespace
