/*
 * Builds a small popup world for each test: a temporary asset folder, in-memory preferences,
 * English strings, a scene, the popup canvas and a listener for the Back key. SetUp installs what
 * lasts for the whole test and ends with Restart, which rebuilds the rest and can be called again
 * in mid-test. Taps and key presses are injected into the input system and take effect as frames
 * are stepped. TearDown takes the installed pieces out again, since they are global.
 */
#include "BuildPaths.h"
#include "core/popups/PopupFixture.h"

#include <unistd.h>

#include <memory>

#include "core/CoreTypes.h"
#include "core/GameResources.h"
#include "core/LocalizationManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "engine/resources/Templates.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTable = R"([
  {"key": "str_notice", "en": "Notice", "ko": "알림"},
  {"key": "str_exit", "en": "Quit the game?", "ko": "게임을 종료할까요?"},
  {"key": "str_ui_yes", "en": "Yes", "ko": "예"},
  {"key": "str_ui_no", "en": "No", "ko": "아니요"}
])";

// Removes the built asset root when the test program ends.
struct TempRoot {
    fs::path path;
    ~TempRoot() {
        // The error_code overload keeps a failed removal from throwing out of a destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

}  // namespace

void BackKeyRouter::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::Back)) return;
    if (PopupManager* manager = PopupManager::Instance()) manager->OnClick_BackButton();
}

const fs::path& PopupFixture::AssetRoot() {
    // Built once per program run, on first use. The process id in the folder name keeps test
    // programs running side by side apart.
    static TempRoot root = [] {
        TempRoot r{fs::temp_directory_path() / ("peg_popup_assets_" + std::to_string(getpid()))};
        fs::remove_all(r.path);
        const fs::path game = PEG_SOURCE_ASSETS;
        for (const char* file : {"Prefabs/UI/Canvas_Popup.json", "Prefabs/Popup/Popup_Notice.json"}) {
            fs::create_directories((r.path / file).parent_path());
            fs::copy_file(game / file, r.path / file);
        }
        // Sprites come from the same root as everything else.
        fs::copy(game / "Atlas", r.path / "Atlas", fs::copy_options::recursive);
        // Copied last and with overwriting, so a fixture replaces a game file at the same path.
        fs::copy(fs::path(PEG_TEST_FIXTURES) / "popups", r.path,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return r;
    }();
    return root.path;
}

void PopupFixture::SetUp() {
    EngineTest::SetUp();
    RegisterCoreTypes();
    engine::Prefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    engine::Audio::Add(std::make_shared<engine::AudioClip>("sfx_block", engine::AudioClip::Kind::Effect,
                                                           nullptr, nullptr, 0.2));
    engine::Resources::SetRoot(AssetRoot());
    engine::SceneLoader::Install();
    engine::UiSystem::Install();
    engine::TweenManager::Instance();
    auto& loc = LocalizationManager::Instance();
    loc.SetTextSource([](const std::string&) { return std::optional<std::string>(kTable); });
    // Reload rather than Init, because the manager is shared between tests and Init changes
    // nothing once a table is loaded.
    loc.ReloadLocalizationData("en");
    Restart();
}

void PopupFixture::Restart() {
    // Objects made before this are dropped, so pm and popup pointers held by a test are stale
    // afterwards. The canvas has to be instantiated before pm is fetched, or Instance would build
    // one of its own instead of using the template's.
    engine::Runtime::Reset();
    engine::Templates::Clear();
    GameResources::ResetForTests();
    engine::Input::Instance().Clear();
    engine::EventSystem::Instance().Reset();
    engine::Screen::SetSize({750, 1334});
    std::string error;
    ASSERT_TRUE(engine::Scene::Load("PopupTest", &error)) << error;
    ASSERT_TRUE(engine::Templates::Instantiate("Prefabs/UI/Canvas_Popup"));
    engine::GameObject::Create("GameRoot")->AddComponent<BackKeyRouter>();
    pm = PopupManager::Instance();
    ASSERT_TRUE(pm);
    Step();
}

void PopupFixture::TearDown() {
    engine::UiSystem::Uninstall();
    engine::Runtime::RemoveSystem(&engine::Input::Instance());
    engine::Input::Instance().Clear();
    engine::EventSystem::Instance().Reset();
    engine::Screen::SetSize({750, 1334});
    EngineTest::TearDown();
    engine::Templates::Clear();
    GameResources::ResetForTests();
    engine::Resources::SetRoot({});
    engine::Audio::ClearClips();
    engine::Prefs::Install(nullptr);
}

void PopupFixture::PressBack() {
    // The key is injected before the step so that BackKeyRouter sees it go down in that frame.
    engine::Input::Instance().InjectKey(engine::Key::Back);
    Step();
}

engine::Vec2 PopupFixture::ScreenCenter(const engine::GameObject* target) {
    engine::Vec2 corners[4];
    target->transform().GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre wherever the pivot is:
    // (0, 0) and (200, 100) give (100, 50).
    engine::Vec2 world = (corners[0] + corners[2]) * 0.5f;
    return engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0}).xy();
}

void PopupFixture::Tap(const engine::GameObject* target) {
    // Taken once, so press and release hit the same spot even if the target moves in between. Each
    // of the two gets a frame of its own.
    engine::Vec2 p = ScreenCenter(target);
    engine::Input::Instance().InjectPointerDown(p);
    Step();
    engine::Input::Instance().InjectPointerUp(p);
    Step();
}
