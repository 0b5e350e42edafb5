#include "battle/GameScene.h"
#include "battle/hud/IngameUI.h"
#include "battle/board/PegManager.h"
#include "engine/ui/Text.h"
#include "support/BattleBot.h"
#include "support/GameSceneFixture.h"

namespace {

// The real game scene started headless, consent given: the HUD over the first battle.
using HudSceneTest = testing_support::GameSceneTest;

TEST_F(HudSceneTest, TheFirstBattleShowsAFilledHud) {
    GameScene* game = StartAccepted();
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->ingameUI && game->gameField && game->pegManager);
    testing_support::BattleBot bot(*game->gameField, *game->pegManager);
    ASSERT_TRUE(bot.WaitReady(600));
    Frames(120);  // the counters and the strip settle
    IngameUI* hud = game->ingameUI.Get();
    EXPECT_TRUE(hud->gameObject()->activeInHierarchy());
    ASSERT_TRUE(hud->ballInfo);
    EXPECT_EQ(hud->listNextBall.size() + 1, game->pegManager->GetListBallData().size());
    EXPECT_EQ(hud->lbMonsterCount->text(), "0 / " + std::to_string(game->gameField->GetMonsterMaxCount()));
    EXPECT_FALSE(hud->lbStage->text().empty());
    EXPECT_TRUE(hud->objTuto_Guide->activeSelf()) << "the aiming hint shows on the very first stage";
    // Every label of the HUD reads as text, no key left unresolved.
    auto texts = hud->gameObject()->GetComponentsInChildren<engine::Text>(true);
    for (engine::Text* t : texts)
        EXPECT_EQ(t->text().find("str_"), std::string::npos) << t->gameObject()->name();
    Screenshot("hud_battle");
}

}  // namespace
