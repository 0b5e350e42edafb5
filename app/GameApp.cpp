/*
 * Brings the game up in a fixed order, runs its frames and takes it down again. Run goes from data
 * folder to profile lock, preference store, SDL, services, renderer and first scene, since later
 * steps lean on earlier ones. A step that fails returns through Fail, and a finished loop returns
 * through Finish; both call Shutdown, which also runs from the destructor. Global engine state is
 * set up here too, so Shutdown resets more than the members.
 */
#include "GameApp.h"

#include "ExitCode.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/ProfileLock.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "engine/ui/UiSystem.h"
#include "platform/ScreenAdPresenter.h"
#include "platform/ScreenReviewPresenter.h"
#include "popups/MetaPopups.h"
#include "core/GameResources.h"
#include "tools/BoardFolder.h"
#include "tools/ToolsTypes.h"
#include "profile/UserData.h"
#include "services/Orvel_Backend.h"
#include "services/ServiceSetup.h"

namespace {

constexpr const char* kDefaultScene = "GameScene";
constexpr double kFrameSeconds = 1.0 / 60.0;
// How long quitting keeps retrying saves that another connection's lock or a full disk holds back.
constexpr std::chrono::milliseconds kSavePatience{3000};

}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() {
    Shutdown();
}

// Callers build the message before the call, so SDL_GetError's text is captured before Shutdown
// quits SDL.
int GameApp::Fail(int code, const std::string& message) {
    std::fprintf(stderr, "pegbattle: %s\n", message.c_str());
    Shutdown();
    return code;
}

bool GameApp::PrepareDataFolder(std::string& error) {
    if (!options_.dataDir.empty()) {
        dataDir_ = options_.dataDir;
    } else {
        char* pref = SDL_GetPrefPath("PegBattle", "PegBattle");
        if (!pref) {
            error = std::string("no user data folder: ") + SDL_GetError();
            return false;
        }
        // SDL allocated this string and expects SDL_free; the path takes its own copy first.
        dataDir_ = pref;
        SDL_free(pref);
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    // The return value of create_directories is no help here, as false also means the folder was
    // already there. The error code and the folder test decide instead.
    if (ec || !std::filesystem::is_directory(dataDir_)) {
        error = "cannot create the data folder '" + dataDir_.string() +
                "': " + (ec ? ec.message() : "not a folder");
        return false;
    }
    // Creating files in a folder takes both write and search permission. Testing now reports a
    // read-only folder as such, before the lock or the database is tried.
    if (access(dataDir_.c_str(), W_OK | X_OK) != 0) {
        error = "the data folder '" + dataDir_.string() + "' is not writable";
        return false;
    }
    return true;
}

int GameApp::Run() {
    // Seeded ahead of all other set-up, so random numbers drawn during loading repeat as well.
    if (options_.seed) engine::Random::Seed(*options_.seed);

    std::string error;
    if (!PrepareDataFolder(error)) return Fail(kExitDataFolderUnusable, error);

    engine::ProfileLock::Failure lockFailure{};
    // Taken before prefs.db is opened, so a second process on the same folder stops here without
    // touching the saves. The failure kind separates a profile in use from a folder that cannot be
    // locked.
    lock_ = engine::ProfileLock::Acquire(dataDir_, error, &lockFailure);
    if (!lock_) {
        return Fail(lockFailure == engine::ProfileLock::Failure::HeldByAnotherProcess
                        ? kExitProfileInUse
                        : kExitDataFolderUnusable,
                    error);
    }

    auto store = engine::SqlitePreferenceStore::Open(dataDir_ / "prefs.db", error);
    if (!store) return Fail(kExitStoreUnusable, error);
    // Keep the raw pointer before the move hands ownership to Prefs; Shutdown needs it to flush
    // and to report what is pending.
    store_ = store.get();
    engine::Prefs::Install(std::move(store));

    // SDL reads these variables when its drivers start, so they must be set before SDL_Init. A
    // driver already chosen in the environment is kept.
    if (options_.headless && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (options_.headless && !std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0)
        return Fail(kExitSdlFailed, std::string("SDL could not start: ") + SDL_GetError());
    sdlStarted_ = true;

    if (!options_.assets.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(options_.assets, ec))
            return Fail(kExitSceneUnusable, "the asset folder '" + options_.assets + "' does not exist");
        // Has to precede the board folder choice, the atlas preload and the scene load, which
        // would otherwise use the default root.
        engine::Resources::SetRoot(options_.assets);
    }
#ifdef PEG_DEV_TOOLS
    // Boards saved by the board editor; a release build plays the shipped boards only.
    GameResources::SetBoardFolder(ChooseBoardFolder(engine::Resources::Root(), dataDir_));
#endif
    // The atlases decode on worker threads while the scene, the services and the tables load.
    engine::SpriteLibrary::Preload();
    ServiceSetup services;
    services.settings = ServiceSettings::LoadShipped();
    services.dataDir = dataDir_;
    services.isRemoveAds = [] { return UserData::Instance().IsRemoveAds(); };
    // Declared here so they outlive the service wrappers, which Shutdown tears down. Headless runs draw
    // nothing: their ads close themselves, so they stay reproducible.
    std::unique_ptr<platform::ScreenAdPresenter> adPresenter;
    std::unique_ptr<platform::ScreenReviewPresenter> reviewPresenter;
    if (!options_.headless) {
        adPresenter = std::make_unique<platform::ScreenAdPresenter>();
        reviewPresenter = std::make_unique<platform::ScreenReviewPresenter>();
        services.adPresenter = adPresenter.get();
        services.reviewPresenter = reviewPresenter.get();
    }
    ServiceSetup::Install(services);

    RegisterToolsTypes();
    MetaPopups::Install();
    engine::SceneLoader::Install();

    engine::RendererOptions ro;
    ro.mode =
        options_.headless ? engine::RendererOptions::Mode::Headless : engine::RendererOptions::Mode::Window;
    ro.width = options_.width;
    ro.height = options_.height;
    ro.title = "Peg Battle";
    renderer_ = engine::Renderer::Create(ro);
    if (!renderer_) return Fail(kExitSdlFailed, std::string("cannot create the renderer: ") + SDL_GetError());
    engine::Audio::Open();
    engine::Runtime::AddSystem(&engine::Input::Instance());
    engine::UiSystem::Install();

    const std::string scene = options_.scene.empty() ? kDefaultScene : options_.scene;
    if (!engine::Scene::Load(scene, &error))
        return Fail(kExitSceneUnusable, "cannot load scene '" + scene + "': " + error);

    Loop();
    // Shutdown runs inside this call, while the presenters declared above still exist. Left to the
    // destructor, it would run after they are gone.
    return Finish();
}

int GameApp::Finish() {
    // The picture must be taken before Shutdown destroys the renderer. A failure is only
    // remembered, so the saves are still flushed, and unsaved changes win over a missing
    // screenshot in the exit code.
    const bool shotFailed =
        renderer_ && !options_.screenshot.empty() && !renderer_->SavePNG(options_.screenshot);
    const std::string unsaved = Shutdown();
    if (!unsaved.empty()) {
        std::fprintf(stderr, "pegbattle: %s\n", unsaved.c_str());
        return kExitSavesNotWritten;
    }
    if (shotFailed) {
        std::fprintf(stderr, "pegbattle: could not write the screenshot '%s'\n", options_.screenshot.c_str());
        return kExitScreenshotNotWritten;
    }
    return kExitOk;
}

void GameApp::Loop() {
    uint64_t last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    for (int64_t frame = 0; options_.frames < 0 || frame < options_.frames; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) engine::Runtime::RequestQuit();
            engine::Input::Instance().HandleEvent(e);
        }
        // Checked once the queue is drained, so a quit event ends the loop without another frame.
        // A quit requested during a frame takes effect here on the next pass.
        if (engine::Runtime::quitRequested()) break;

        uint64_t now = SDL_GetPerformanceCounter();
        // Headless runs step a fixed 1/60 s so they are reproducible.
        double delta = options_.headless ? kFrameSeconds : static_cast<double>(now - last) / freq;
        last = now;
        engine::Runtime::Frame(delta);
        engine::Prefs::Flush();

        if (!options_.headless) {
            const int fps = engine::Time::targetFrameRate();
            const double target = fps > 0 ? 1.0 / fps : kFrameSeconds;
            // Sleeps for what is left of the frame, rounded down to whole milliseconds. At 60 fps
            // with 5 ms spent, 11.67 ms remain and the delay is 11. The next delta is measured
            // from `now`, so it includes the sleep.
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
            if (spent < target) SDL_Delay(static_cast<uint32_t>((target - spent) * 1000.0));
        }
    }
}

// Runs twice in a normal run, from Finish and then from the destructor. The second pass finds the
// store pointer null and sdlStarted_ false, so it flushes nothing, skips SDL_Quit and returns "".
std::string GameApp::Shutdown() {
    Orvel_Backend::Shutdown();
    engine::Runtime::Reset();
    renderer_.reset();
    engine::Audio::Close();
    std::string unsaved;
    // Must come before Prefs gives up the store below: the flush and the failure text both need it
    // alive. Changes made by the backend or the scene as they stop are covered, as those are torn
    // down first.
    if (store_ && !store_->FlushBeforeClose(kSavePatience)) {
        unsaved = std::to_string(store_->PendingCount()) + " saved changes could not be written to " +
                  (dataDir_ / "prefs.db").string() + ": " + store_->LastFailure();
    }
    engine::Prefs::Install(nullptr);
    store_ = nullptr;
    if (sdlStarted_) {
        SDL_Quit();
        sdlStarted_ = false;
    }
    // Released after the store is dropped, so that another process cannot take the profile while
    // this one may still write to it.
    lock_.reset();
    return unsaved;
}
