/*
 * Fires one shot at each of 18 aim points, each in a fresh run, and prints the path's last x above
 * y -6.3 with its point count and the stage; the landing spot itself is not asserted.
 */
#include "battle/board/Ball.h"
#include "battle/units/Player.h"
#include "support/BattleBot.h"
#include "support/GameSceneFixture.h"
namespace {
using ScratchTest = testing_support::GameSceneTest;
TEST_F(ScratchTest, Calibrate) {
    GameScene* game = StartAccepted();
    ASSERT_TRUE(game);
    DrawOnlyScreenshots();
    testing_support::BattleBot bot(*game->gameField, *game->pegManager);
    ASSERT_TRUE(bot.WaitReady(600));
    for (float ax : {-2.4f, -2.2f, -2.0f, -1.8f, 0.0f, 1.8f, 2.0f, 2.2f, 2.4f}) {
      for (float ay : {-7.45f, -3.0f}) {
        PopupManager::Instance()->HideAllPopup(); Frames(3);
        UserData::Instance().StageData().RemoveStageData();
        game->StartGame(1, 101, false);
        ASSERT_TRUE(bot.WaitReady(600));
        game->gameField->ReadyStageRoad();
        ASSERT_TRUE(bot.WaitReady(600));
        game->gameField->player->SetRevive(100);
        // Cleared so that the printed line covers this shot alone.
        bot.path.clear(); bot.recordPath = true;
        bot.Shoot({ax, 1.2f + ay, 0});
        bot.WaitReady(600);
        // Stays 99 in the output when no recorded point lies above -6.3.
        float lastx = 99;
        for (auto& p : bot.path) if (p.y > -6.3f) lastx = p.x;
        std::printf("aim %.2f %.2f -> x %.2f frames %zu stage %d\n", ax, ay, lastx, bot.path.size(), UserData::Instance().StageData().GetStage());
        
      }
    }
}
}
