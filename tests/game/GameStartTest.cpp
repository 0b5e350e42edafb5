/*
 * Loads the real GameScene and plays its opening by injected touches and keys, from the consent
 * popup to the first turns of the first battle. One test walks through the consent itself; the
 * others begin with the terms already accepted, which leads straight to the battle. Loading goes
 * on over later frames, so a test waits for a popup, for isLoadComplete or for a ready ball before
 * it touches what depends on it. Shots go through BattleBot, with a wait for readiness before each
 * one and after it.
 */
#include "battle/board/Peg.h"
#include "battle/board/Peg_Map.h"
#include "battle/hud/IngameUI.h"
#include "engine/core/Time.h"
#include "support/BattleBot.h"
#include "support/GameSceneFixture.h"

namespace {

using GameStartTest = testing_support::GameSceneTest;

TEST_F(GameStartTest, FirstLaunchAsksForConsentThenStartsTheFirstBattle) {
    std::string error;
    ASSERT_TRUE(engine::Scene::Load("GameScene", &error)) << error;
    ASSERT_TRUE(FramesUntil([] { return engine::GameObject::Find("Popup_Term") != nullptr; }));
    GameScene* game = GameScene::Instance();
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->loadError().empty()) << game->loadError();
    EXPECT_FALSE(game->isLoadComplete) << "nothing of the profile loads before the terms are accepted";
    engine::GameObject* term = engine::GameObject::Find("Popup_Term");
    ASSERT_TRUE(term) << "the consent shows on a fresh profile";

    Screenshot("consent");
    Tap(term->FindPath("Panel/Button_Yes"));
    Frames(5);
    // The same value the next test stores beforehand to skip the consent.
    EXPECT_EQ(engine::Prefs::GetInt("TERM"), 99);
    EXPECT_TRUE(game->isLoadComplete);
    EXPECT_EQ(UserData::Instance().StageData().GetChapter(), 1);
    EXPECT_EQ(UserData::Instance().StageData().GetStage(), 101);
    ASSERT_TRUE(game->gameField);
    EXPECT_TRUE(game->gameField->gameObject()->activeInHierarchy())
        << "the first launch goes straight to battle";
}

TEST_F(GameStartTest, AcceptedTermsGoStraightToTheGameAndAShotIsPlayed) {
    engine::Prefs::SetInt("TERM", 99);
    std::string error;
    ASSERT_TRUE(engine::Scene::Load("GameScene", &error)) << error;
    GameScene* game = GameScene::Instance();
    ASSERT_TRUE(game);
    ASSERT_TRUE(FramesUntil([game] { return game->isLoadComplete; })) << game->loadError();
    ASSERT_TRUE(game->gameField && game->pegManager);
    testing_support::BattleBot bot(*game->gameField, *game->pegManager);
    // The bot must be ready before it shoots. The wait after the shot gets a larger limit, 3600
    // against 600, because it spans the ball's flight and the turn that follows.
    ASSERT_TRUE(bot.WaitReady(600)) << "a ball waits at the launch point";
    Screenshot("battle_ready");
    bot.Shoot({0.5f, -2.0f, 0});
    Frames(40);
    Screenshot("battle_shot");
    EXPECT_TRUE(bot.WaitReady(60 * 60)) << "the turn comes back to the player";
}

}  // namespace

namespace {

TEST_F(GameStartTest, BackKeyInBattleOffersThePause) {
    GameScene* game = StartAccepted();
    ASSERT_TRUE(game);
    engine::Input::Instance().InjectKey(engine::Key::Back);
    // Frames keep running at time scale 0, so the second key press is still handled during the
    // pause.
    Frames(3);
    EXPECT_NE(engine::GameObject::Find("Popup_Pause"), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the pause stops the battle";
    engine::Input::Instance().InjectKey(engine::Key::Back);
    Frames(3);
    EXPECT_EQ(engine::GameObject::Find("Popup_Pause"), nullptr) << "back again closes it";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace

namespace {

// The first board: the aiming hint sits clear of every peg, and the pin tutorial, whose popup this build
// lacks, is not marked seen by the balls that would have shown it.
TEST_F(GameStartTest, FirstBoardHintClearsThePegsAndThePinTutorialStaysUnseen) {
    GameScene* game = StartAccepted();
    ASSERT_TRUE(game);
    testing_support::BattleBot bot(*game->gameField, *game->pegManager);
    ASSERT_TRUE(bot.WaitReady(600));
    engine::GameObject* hint = game->ingameUI->objTuto_Guide.Get();
    ASSERT_TRUE(hint && hint->activeInHierarchy());
    engine::Vec2 c[4];
    hint->transform().GetWorldCorners(c);
    constexpr float kPegRadius = 0.25f;
    for (Peg* peg : game->pegManager->GetMap()->GetListPeg()) {
        engine::Vec3 p = peg->transform().position();
        // Each peg counts as a square of half-width 0.25 between the hint's opposite corners c[0]
        // and c[2]. A peg at x = 1 spans 0.75 to 1.25; a hint starting at exactly 1.25 only
        // touches it, which passes.
        const bool overlaps = p.x + kPegRadius > c[0].x && p.x - kPegRadius < c[2].x &&
                              p.y + kPegRadius > c[0].y && p.y - kPegRadius < c[2].y;
        EXPECT_FALSE(overlaps) << "peg at " << p.x << ", " << p.y;
    }

    for (int shot = 0; shot < 2; ++shot) {
        bot.Shoot({0.5f, -2.0f, 0});
        ASSERT_TRUE(bot.WaitReady(60 * 60));
    }
    // Still on the first board after two shots, so the check below concerns its balls alone.
    ASSERT_EQ(UserData::Instance().StageData().GetStage(), 101);
    // A key that was never written also reads as 0.
    EXPECT_EQ(engine::Prefs::GetInt("Tuto_Pin", 0), 0);
}

}  // namespace
