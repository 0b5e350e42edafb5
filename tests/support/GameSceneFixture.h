#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "battle/BattleEvents.h"
#include "battle/field/GameField.h"
#include "battle/GameScene.h"
#include "battle/board/PegManager.h"
#include "core/PopupManager.h"
#include "core/Popup_Toast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/resources/SceneLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "popups/MetaPopups.h"
#include "tools/ToolsTypes.h"
#include "profile/ProfileSetup.h"
#include "profile/UserData.h"
#include "services/Orvel_Backend.h"
#include "services/ServiceSetup.h"
#include "support/RunPilot.h"

namespace testing_support {

// The feature announcements and the guided tutorial kept out of the way of tests about other things, the
// way StartAccepted keeps the terms out of the way; tests of the tutorial call MetaPopups::Install() again.
class TutorialsOff final : public MetaPopups {
  public:
    bool ShowPopup_Unlock_Shop() override { return false; }
    bool ShowPopup_Unlock_Equip() override { return false; }
    bool ShowPopup_Tuto_Pininfo() override { return false; }
};

// The real game scene, assets and services, started headless the way the app starts it.
class GameSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterToolsTypes();
        MetaPopups::Install();
        static TutorialsOff tutorialsOff;
        GameScenePopups::Install(&tutorialsOff);
        engine::Runtime::Reset();
        dataDir_ = std::filesystem::temp_directory_path() / ("game_start_" + std::to_string(::getpid()));
        // A folder left by an earlier process with this pid (one killed before its tear-down) starts empty.
        std::filesystem::remove_all(dataDir_);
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
        if (const char* dir = std::getenv("PEG_SCREENSHOT_DIR"); dir && renderer_) {
            engine::Runtime::Frame(1.0 / 60.0);
            if (!drawsEveryFrame_) renderer_->Render();
            renderer_->SavePNG(std::string(dir) + "/" + name + ".png");
        }
    }
    // Long runs draw only their screenshots: the software renderer is most of a headless frame's cost.
    void DrawOnlyScreenshots() {
        if (renderer_ && drawsEveryFrame_) engine::Runtime::RemoveSystem(renderer_.get());
        drawsEveryFrame_ = false;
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
    // Steps frames until `done`; while the backend is starting it answers from worker threads, so give them
    // real time too.
    template <class F>
    static bool FramesUntil(F done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine::Runtime::Frame(1.0 / 60.0);
            if (!Orvel_Backend::IsInitFinish()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // The object at `path`: a scene root's name, then child names ("Popup_Pause/Panel/Button_Resume").
    static engine::GameObject* Find(const std::string& path) {
        const size_t slash = path.find('/');
        engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        return root->FindPath(path.substr(slash + 1));
    }
    // Taps the object at `path`, which must be on screen.
    static void TapPath(const std::string& path) {
        engine::GameObject* o = Find(path);
        ASSERT_TRUE(o && o->activeInHierarchy()) << path << " is not on screen";
        Tap(o);
    }
    // Taps the middle of an object's rect.
    static void Tap(engine::GameObject* o) {
        ASSERT_TRUE(o);
        TapObject(o);
    }
    // The text the toast last showed ("" without a toast).
    static std::string ToastText() {
        PopupManager* pm = PopupManager::Instance();
        return pm && pm->popup_toast && pm->popup_toast->lbText ? pm->popup_toast->lbText->text() : "";
    }
    // What the running battle tells the game: the game scene's own answer, the way the battle field calls it.
    static BattleEvents& Battle() { return GameScene::Instance()->gameField->Events(); }
    // Starts the game scene with the terms already accepted and waits until the profile is loaded.
    GameScene* StartAccepted() {
        engine::Prefs::SetInt("TERM", 99);
        // Past the intro comic too, unless the test asked for it ("IntroCartoon" 0).
        if (!engine::Prefs::HasKey("IntroCartoon")) engine::Prefs::SetInt("IntroCartoon", 99);
        std::string error;
        if (!engine::Scene::Load("GameScene", &error)) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        GameScene* game = GameScene::Instance();
        if (!game || !FramesUntil([game] { return game->isLoadComplete; })) {
            ADD_FAILURE() << "the game did not finish starting" << (game ? ": " + game->loadError() : "");
            return nullptr;
        }
        return game;
    }
    // Starts the game again on the records as they stand, the way a new process reads them afresh, and lets
    // its first frames run; null (with a failure) when it does not start.
    GameScene* Relaunch() {
        engine::Prefs::Flush();
        UserData::ResetInstance();
        std::string error;
        if (!engine::Scene::Load("GameScene", &error)) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        GameScene* game = GameScene::Instance();
        if (!game || !FramesUntil([game] { return game->isLoadComplete; })) {
            ADD_FAILURE() << "the game did not finish starting again";
            return nullptr;
        }
        Frames(30);
        return game;
    }
    // The first launch (straight into the first battle), its run dropped, then a restart on that profile:
    // the lobby.
    GameScene* StartInLobby() {
        if (!StartAccepted()) return nullptr;
        UserData::Instance().StageData().RemoveStageData();
        return Relaunch();
    }
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Renderer> renderer_;
    bool drawsEveryFrame_ = true;
};

}  // namespace testing_support
