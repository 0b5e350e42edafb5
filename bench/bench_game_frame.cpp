// Whole frames of the real game scene (assets, HUD, UI layout, effects): the busiest board with twelve
// monsters while copy balls keep splitting in flight, undrawn and drawn in software; the terms screen
// drawn. Frame times are taken one by one so the tail (p99) shows, not only the mean.
#include <benchmark/benchmark.h>

#include "BusyBoard.h"
#include "TutorialsOff.h"

#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "battle/board/Ball.h"
#include "battle/board/E_BALL.h"
#include "battle/board/PegManager.h"
#include "battle/board/Peg_Map.h"
#include "battle/field/GameField.h"
#include "battle/GameScene.h"
#include "battle/units/Monster.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Instantiate.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "popups/MetaPopups.h"
#include "tools/ToolsTypes.h"
#include "engine/resources/SceneLoader.h"
#include "engine/resources/Templates.h"
#include "engine/ui/UiSystem.h"
#include "profile/ProfileSetup.h"
#include "profile/UserData.h"
#include "services/Orvel_Backend.h"
#include "services/ServiceSetup.h"

namespace fs = std::filesystem;

namespace {

using bench::kBusiestBoard;
using bench::kMonsters;

// The game scene started headless the way the app starts it, with a software frame of w x h.
class Game {
  public:
    Game(int w, int h) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::SetLogSink([](engine::LogLevel, std::string_view) {});
        engine::Runtime::Reset();
        RegisterToolsTypes();
        MetaPopups::Install();
        bench::TutorialsOff::Install();
        dataDir_ = fs::temp_directory_path() / ("bench_game_" + std::to_string(::getpid()));
        fs::create_directories(dataDir_);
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
        ro.width = w;
        ro.height = h;
        renderer_ = engine::Renderer::Create(ro);
        engine::Random::Seed(3);
    }
    ~Game() {
        Orvel_Backend::Shutdown();
        engine::Runtime::Reset();
        renderer_.reset();
        ProfileSetup::Unbind();
        engine::Prefs::Install(nullptr);
        fs::remove_all(dataDir_);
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
    bool Load(bool termsAccepted) {
        if (termsAccepted) engine::Prefs::SetInt("TERM", 99);
        return engine::Scene::Load("GameScene", nullptr);
    }
    void StopDrawing() {
        if (renderer_) engine::Runtime::RemoveSystem(renderer_.get());
    }
    bool drawable() const { return renderer_ != nullptr; }

  private:
    fs::path dataDir_;
    std::unique_ptr<engine::Renderer> renderer_;
};

// The started battle moved onto the busiest board, with copy balls (they split in flight) and twelve
// monsters; the player cannot die.
struct BusyBattle {
    GameScene* game = nullptr;
    GameField* field = nullptr;
    PegManager* pegs = nullptr;
    int shot = 0;

    bool Start(Game& g) {
        if (!g.Load(true)) return false;
        game = GameScene::Instance();
        if (!game || !Game::FramesUntil([this] { return game->isLoadComplete; })) return false;
        field = game->gameField.Get();
        pegs = game->pegManager.Get();
        if (!Game::FramesUntil([this] { return Ready(); })) return false;
        auto& run = UserData::Instance().StageData();
        run.GetList_Ball().clear();
        for (int kind : {E_BALL::COPY, E_BALL::BOMB, E_BALL::COPY, E_BALL::FIRE}) run.AddBall(kind, 3);
        run.SetPlayerHP(1000000);
        run.SetPlayerMaxHP(1000000);
        pegs->InitPeg();
        if (!pegs->InitMap(kBusiestBoard)) return false;
        FillMonsters();
        return true;
    }
    bool Ready() const { return pegs->IsInit() && pegs->GetPegState() == PegManager::E_PEGFIELD_STATE::READY; }
    int Monsters() const { return static_cast<int>(field->listMon_Ground.size() + field->listMon_Sky.size()); }
    void FillMonsters() { bench::FillMonsters(*field); }
    // Shoots whenever the board takes a touch, so a ball is nearly always in flight.
    void ShootIfReady() {
        static constexpr float kAims[] = {-2.6f, -1.3f, 0, 1.3f, 2.6f};
        if (!Ready()) return;
        engine::Vec3 s = pegs->GetMap()->GetStartPos();
        engine::Vec3 w = GameScene::Instance()->mainCamera->WorldToScreenPoint(
            {s.x + kAims[shot++ % 5], s.y - 2.5f, 0});
        engine::Input::Instance().InjectPointerDown({w.x, w.y});
        engine::Input::Instance().InjectPointerUp({w.x, w.y});
    }
};

double ClockSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Times each frame in the main thread's CPU time (the machine may be shared) and reports its median and
// 99th percentile. Drawing runs partly on worker threads the main thread waits for, so the wall-clock
// time and the whole process's CPU time are reported beside it: the wall one is the frame's real length.
class FrameTimes {
  public:
    template <class F>
    void Time(benchmark::State& state, F frame) {
        const double t0 = ClockSeconds(CLOCK_THREAD_CPUTIME_ID), w0 = ClockSeconds(CLOCK_MONOTONIC),
                     p0 = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID);
        frame();
        const double s = ClockSeconds(CLOCK_THREAD_CPUTIME_ID) - t0;
        wall_.push_back(ClockSeconds(CLOCK_MONOTONIC) - w0);
        process_.push_back(ClockSeconds(CLOCK_PROCESS_CPUTIME_ID) - p0);
        state.SetIterationTime(s);
        times_.push_back(s);
    }
    void Report(benchmark::State& state) {
        if (times_.empty()) return;
        Counters(state, times_, "");
        Counters(state, wall_, "wall_");
        Counters(state, process_, "all_cpu_");
    }

  private:
    static void Counters(benchmark::State& state, std::vector<double>& times, const std::string& prefix) {
        std::sort(times.begin(), times.end());
        auto at = [&](double q) { return times[static_cast<size_t>(q * static_cast<double>(times.size() - 1))]; };
        state.counters[prefix + "median_ms"] = at(0.5) * 1e3;
        state.counters[prefix + "p99_ms"] = at(0.99) * 1e3;
    }
    std::vector<double> times_, wall_, process_;
};

void BusyFrames(benchmark::State& state, bool draw) {
    Game g(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!draw) g.StopDrawing();
    BusyBattle b;
    if (!g.drawable() || !b.Start(g)) {
        state.SkipWithError("the battle could not be started");
        return;
    }
    FrameTimes times;
    int clones = 0, flight = 0;
    for (auto _ : state) {
        // Frames with a ball in flight are timed; the turns between shots run untimed (a turn that does
        // not end soon, such as a cleared stage's popups, is timed as it is).
        for (int i = 0; i < 240 && !b.pegs->ball->IsShoot(); ++i) {
            if (b.Monsters() < kMonsters) b.FillMonsters();
            b.ShootIfReady();
            engine::Runtime::Frame(1.0 / 60.0);
        }
        flight += b.pegs->ball->IsShoot();
        times.Time(state, [] { engine::Runtime::Frame(1.0 / 60.0); });
        clones = std::max(clones, static_cast<int>(b.pegs->GetListCloneBall().size()));
    }
    times.Report(state);
    state.counters["flight%"] = 100.0 * flight / static_cast<double>(state.iterations());
    state.counters["max_copies"] = clones;
    state.counters["monsters"] = b.Monsters();
}

void BM_GameFrameUndrawn(benchmark::State& state) {
    BusyFrames(state, false);
}
BENCHMARK(BM_GameFrameUndrawn)->Args({450, 800})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2000);

void BM_GameFrameDrawn(benchmark::State& state) {
    BusyFrames(state, true);
}
BENCHMARK(BM_GameFrameDrawn)
    ->Args({450, 800})
    ->Args({750, 1334})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400);

// What a copy ball's split costs: the live ball cloned into the copies' parent and the clone destroyed.
void BM_CloneBall(benchmark::State& state) {
    Game g(450, 800);
    g.StopDrawing();
    BusyBattle b;
    if (!g.drawable() || !b.Start(g) || !b.pegs->ball) {
        state.SkipWithError("the battle could not be started");
        return;
    }
    engine::GameObject* ball = b.pegs->ball->gameObject();
    FrameTimes times;
    for (auto _ : state)
        times.Time(state, [&] {
            engine::GameObject* copy = engine::Instantiate(ball, b.pegs->parentCloneBall.Get());
            if (copy) engine::GameObject::Destroy(copy);
        });
    times.Report(state);
}
BENCHMARK(BM_CloneBall)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The first launch: the terms popup over the scene, drawn.
void BM_TermsScreenDrawn(benchmark::State& state) {
    Game g(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!g.drawable() || !g.Load(false) ||
        !Game::FramesUntil([] { return engine::GameObject::Find("Popup_Term") != nullptr; })) {
        state.SkipWithError("the terms screen did not open");
        return;
    }
    for (int i = 0; i < 60; ++i) engine::Runtime::Frame(1.0 / 60.0);  // let it open
    FrameTimes times;
    for (auto _ : state) times.Time(state, [] { engine::Runtime::Frame(1.0 / 60.0); });
    times.Report(state);
}
BENCHMARK(BM_TermsScreenDrawn)
    ->Args({450, 800})
    ->Args({750, 1334})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace
