#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "battle/GameField.h"
#include "battle/GameScene.h"
#include "battle/IngameUI.h"
#include "battle/PegManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/resources/SceneLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "profile/ProfileSetup.h"
#include "profile/UserData.h"
#include "services/Orvel_Backend.h"
#include "services/ServiceSetup.h"
#include "support/BattleBot.h"

namespace {

// The real game scene started headless, consent given: the HUD over the first battle.
class HudSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        dataDir_ = std::filesystem::temp_directory_path() / ("hud_scene_" + std::to_string(::getpid()));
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
    void TearDown() override {
        Orvel_Backend::Shutdown();
        engine::Runtime::Reset();
        renderer_.reset();
        ProfileSetup::Unbind();
        engine::Prefs::Install(nullptr);
        std::filesystem::remove_all(dataDir_);
    }
    // With PEG_SCREENSHOT_DIR set, keeps a picture of the frame for a person to look at.
    void Screenshot(const std::string& name) {
        if (const char* dir = std::getenv("PEG_SCREENSHOT_DIR"); dir && renderer_)
            renderer_->SavePNG(std::string(dir) + "/" + name + ".png");
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Frame(1.0 / 60.0);
    }
    template <class F>
    static bool FramesUntil(F done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine::Runtime::Frame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Renderer> renderer_;
};

TEST_F(HudSceneTest, TheFirstBattleShowsAFilledHud) {
    engine::Prefs::SetInt("TERM", 99);
    std::string error;
    ASSERT_TRUE(engine::Scene::Load("GameScene", &error)) << error;
    GameScene* game = GameScene::Instance();
    ASSERT_TRUE(game);
    ASSERT_TRUE(FramesUntil([game] { return game->isLoadComplete; })) << game->loadError();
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
