#include "BattlePopupFixture.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "battle/GameScene.h"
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

void BattlePopupFixture::SetUp() {
    engine::Runtime::Reset();
    dataDir_ = std::filesystem::temp_directory_path() / ("battle_popups_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir_);
    engine::Prefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    engine::Prefs::SetInt("TERM", 99);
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

    std::string error;
    ASSERT_TRUE(engine::Scene::Load("GameScene", &error)) << error;
    game = GameScene::Instance();
    ASSERT_TRUE(game);
    for (int i = 0; i < 600 && !game->isLoadComplete; ++i) {
        engine::Runtime::Frame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(game->isLoadComplete) << game->loadError();
    Frames(10);
    pm = PopupManager::Instance();
    ASSERT_TRUE(pm);
}

void BattlePopupFixture::TearDown() {
    Orvel_Backend::Shutdown();
    engine::Runtime::Reset();
    renderer_.reset();
    ProfileSetup::Unbind();
    engine::Prefs::Install(nullptr);
    std::filesystem::remove_all(dataDir_);
}

void BattlePopupFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Frame(1.0 / 60.0);
}

engine::GameObject* BattlePopupFixture::Find(const std::string& path) {
    const size_t slash = path.find('/');
    engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->FindPath(path.substr(slash + 1));
}

void BattlePopupFixture::Tap(const std::string& path) {
    engine::GameObject* o = Find(path);
    ASSERT_TRUE(o && o->activeInHierarchy()) << path << " is not on screen";
    engine::Vec2 corners[4];
    o->transform().GetWorldCorners(corners);
    engine::Vec2 mid = (corners[0] + corners[2]) * 0.5f;
    engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint({mid.x, mid.y, 0});
    engine::Input::Instance().InjectPointerDown({s.x, s.y});
    engine::Runtime::Frame(1.0 / 60.0);
    engine::Input::Instance().InjectPointerUp({s.x, s.y});
    Frames(2);
}

void BattlePopupFixture::PressBack() {
    engine::Input::Instance().InjectKey(engine::Key::Back);
    Frames(2);
}

void BattlePopupFixture::Screenshot(const std::string& name) {
    if (const char* dir = std::getenv("PEG_SCREENSHOT_DIR"); dir && renderer_) {
        engine::Runtime::Frame(1.0 / 60.0);
        renderer_->SavePNG(std::string(dir) + "/" + name + ".png");
    }
}
