#pragma once
// The real game started in this process the way the app starts it headless (memory preferences, terms
// accepted, a first launch), for the start-up and memory benchmarks.

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "battle/GameScene.h"
#include "core/GameResources.h"
#include "engine/Log.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/resources/SceneLoader.h"
#include "engine/resources/Templates.h"
#include "engine/ui/UiSystem.h"
#include "popups/MetaPopups.h"
#include "tools/ToolsTypes.h"
#include "profile/ProfileSetup.h"
#include "profile/UserData.h"
#include "services/Orvel_Backend.h"
#include "services/ServiceSetup.h"
#include "TutorialsOff.h"

namespace bench {

class HeadlessGame {
  public:
    HeadlessGame() {
        dataDir_ = std::filesystem::temp_directory_path() / ("peg_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir_);
    }
    ~HeadlessGame() {
        Stop();
        std::filesystem::remove_all(dataDir_);
    }

    // Everything GameApp::Run does before its frame loop; false when the scene cannot load. `returning`: a
    // player past the intro comic and the tutorials.
    bool Start(bool returning = false) {
        RegisterToolsTypes();
        MetaPopups::Install();
        if (returning) TutorialsOff::Install();
        engine::Prefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        engine::Prefs::SetInt("TERM", 99);
        engine::SpriteLibrary::Preload();
        ServiceSetup services;
        services.settings = ServiceSettings::LoadShipped();
        services.dataDir = dataDir_;
        ServiceSetup::Install(services);
        engine::SceneLoader::Install();
        renderer_ = engine::Renderer::Create({engine::RendererOptions::Mode::Headless, 450, 800});
        if (!renderer_) return false;
        engine::Audio::Open();
        engine::Runtime::AddSystem(&engine::Input::Instance());
        engine::UiSystem::Install();
        return engine::Scene::Load("GameScene");
    }
    // Steps frames until the first one drawn with the profile loaded and the battle on; false when it never
    // comes. The backend answers from worker threads, so waiting frames yield to them.
    bool RunToFirstInteractiveFrame(int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            GameScene* game = GameScene::Instance();
            const bool loaded = game && game->isLoadComplete;
            Frame();
            if (loaded) return true;
            if (!Orvel_Backend::IsInitFinish()) std::this_thread::yield();
        }
        return false;
    }
    static void Frame() { engine::Runtime::Frame(1.0 / 60.0); }
    engine::Renderer* renderer() const { return renderer_.get(); }

    // Shuts the game down and forgets every cached asset, so the next Start is a cold one (apart from the
    // operating system's file cache, which the bare read enjoys as well).
    void Stop() {
        Orvel_Backend::Shutdown();
        engine::Runtime::Reset();
        renderer_.reset();
        engine::Audio::Close();
        ProfileSetup::Unbind();
        UserData::ResetInstance();
        GameResources::ResetForTests();
        engine::Templates::Clear();
        engine::SpriteLibrary::Clear();
        engine::AnimationAssets::Clear();
        engine::Prefs::Install(nullptr);
    }

  private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Renderer> renderer_;
};

}  // namespace bench
