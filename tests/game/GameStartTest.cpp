#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "battle/GameField.h"
#include "battle/GameScene.h"
#include "battle/PegManager.h"
#include "core/PopupManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/resources/SceneLoader.h"
#include "engine/ui/UiSystem.h"
#include "profile/ProfileSetup.h"
#include "profile/UserData.h"
#include "services/Orvel_Backend.h"
#include "services/ServiceSetup.h"
#include "support/BattleBot.h"

namespace {

// The real game scene, assets and services, started headless the way the app starts it.
class GameStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        dataDir_ = std::filesystem::temp_directory_path() / ("game_start_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir_);
        engine::Prefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        ServiceSetup setup;
        setup.dataDir = dataDir_;
        ServiceSetup::Install(setup);
        engine::SceneLoader::Install();
        engine::UiSystem::Install();
        engine::Input::Instance().Clear();
        UserData::ResetInstance();
        engine::RendererOptions ro;
        ro.mode = engine::RendererOptions::Mode::Headless;
        ro.width = 450;
        ro.height = 800;
        renderer_ = engine::Renderer::Create(ro);
    }
    // With PEG_SCREENSHOT_DIR set, keeps a picture of the frame for a person to look at.
    void Screenshot(const std::string& name) {
        if (const char* dir = std::getenv("PEG_SCREENSHOT_DIR"); dir && renderer_)
            renderer_->SavePNG(std::string(dir) + "/" + name + ".png");
    }
    void TearDown() override {
        Orvel_Backend::Shutdown();
        engine::Runtime::Reset();
        renderer_.reset();
        ProfileSetup::Unbind();
        engine::Prefs::Install(nullptr);
        std::filesystem::remove_all(dataDir_);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Frame(1.0 / 60.0);
    }
    // Steps frames until `done`; the backend answers from worker threads, so give them real time too.
    template <class F>
    static bool FramesUntil(F done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine::Runtime::Frame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Taps the middle of an object's rect.
    static void Tap(engine::GameObject* o) {
        ASSERT_TRUE(o);
        engine::Vec2 corners[4];
        o->transform().GetWorldCorners(corners);
        engine::Vec2 mid = (corners[0] + corners[2]) * 0.5f;
        engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint({mid.x, mid.y, 0});
        engine::Input::Instance().InjectPointerDown({s.x, s.y});
        engine::Input::Instance().InjectPointerUp({s.x, s.y});
        Frames(2);
    }
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Renderer> renderer_;
};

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
    ASSERT_TRUE(bot.WaitReady(600)) << "a ball waits at the launch point";
    Screenshot("battle_ready");
    bot.Shoot({0.5f, -2.0f, 0});
    Frames(40);
    Screenshot("battle_shot");
    EXPECT_TRUE(bot.WaitReady(60 * 60)) << "the turn comes back to the player";
}

}  // namespace
