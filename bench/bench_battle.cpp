// The battle headless: one frame (update, routines, tweens and the fixed physics steps) on the busiest
// board with twelve monsters while shots keep falling, and the 20-step aim preview on that board.
#include "BuildPaths.h"
#include <benchmark/benchmark.h>

#include "BusyBoard.h"

#include "battle/BattleTypes.h"
#include "battle/board/Ball.h"
#include "battle/board/E_BALL.h"
#include "battle/field/GameField.h"
#include "battle/units/Monster.h"
#include "battle/board/PegManager.h"
#include "battle/board/Peg_Map.h"
#include "battle/units/Player.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/resources/Templates.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "profile/UserData.h"

namespace {

using bench::kBusiestBoard;
using bench::kMonsters;

// A battle assembled straight from the battle prefab, with no GameScene and no renderer, so that
// drawing does not enter the timings. Build must return true before the pointers are used; they
// are borrowed from objects in the scene.
struct Battle {
    GameField* field = nullptr;
    PegManager* pegs = nullptr;
    engine::Camera* camera = nullptr;

    bool Build() {
        RegisterBattleTypes();
        // Swallows log output, which would otherwise add to the measured time.
        engine::SetLogSink([](engine::LogLevel, std::string_view) {});
        auto& tm = TableManager::Instance();
        tm.SetTextSource(TableManager::FileSource(PEG_SOURCE_ASSETS));
        tm.SetDeviceLanguage("en");
        if (!tm.StartLoadTableData()) return false;
        // Each benchmark calls Build in the same process, so leftovers of the previous one are
        // reset before systems and objects are added.
        engine::Runtime::Reset();
        engine::TweenManager::Reset();
        engine::Physics::Reset();
        engine::Scene::Active().SetName("GameScene");
        engine::Runtime::AddSystem(&engine::Input::Instance());
        engine::Runtime::AddSystem(&engine::EventSystem::Instance());
        engine::Input::Instance().SetViewport(0, 0, 750, 1334);
        engine::Random::Seed(3);
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(6.67f);
        auto* root = engine::Templates::Instantiate("Prefabs/Battle/BattleRoot");
        if (!root) return false;
        field = root->GetComponentInChildren<GameField>();
        pegs = root->GetComponentInChildren<PegManager>();
        auto& run = UserData::Instance().StageData();
        // The profile outlives a benchmark too: without the clear, a second Build would add three
        // more balls to the first three. The huge health keeps the player alive through the run.
        run.GetList_Ball().clear();
        for (int i = 0; i < 3; ++i) run.AddBall(E_BALL::NORMAL, 1);
        run.SetPlayerHP(1000000);
        run.SetPlayerMaxHP(1000000);
        field->InitField();
        pegs->InitAbility();
        if (!field->SetBattle(1, 101)) return false;
        pegs->InitPeg();
        if (!pegs->InitMap(kBusiestBoard)) return false;
        // Comes last because it fills just the slots that are still free, after SetBattle has had
        // its turn at the lanes.
        FillMonsters();
        return true;
    }
    void FillMonsters() { bench::FillMonsters(*field); }
    engine::Vec2 Screen(engine::Vec3 world) const {
        engine::Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
};

void BM_BattleFrame(benchmark::State& state) {
    Battle b;
    if (!b.Build()) {
        state.SkipWithError("battle could not be built");
        return;
    }
    auto& input = engine::Input::Instance();
    // Sideways offsets from the launch point, taken in turn: shot 0 aims at -2.6, shot 2 straight
    // down, and shot 5 is back at -2.6.
    const float aims[] = {-2.6f, -1.3f, 0, 1.3f, 2.6f};
    int shot = 0, flightFrames = 0;
    for (auto _ : state) {
        // Taps when the board is ready for a shot. Press and release are both injected ahead of
        // the frame, so one frame sees the whole tap.
        if (b.pegs->IsInit() && b.pegs->GetPegState() == PegManager::E_PEGFIELD_STATE::READY) {
            engine::Vec3 s = b.pegs->GetMap()->GetStartPos();
            engine::Vec2 p = b.Screen({s.x + aims[shot++ % 5], s.y - 2.5f, 0});
            input.InjectPointerDown(p);
            input.InjectPointerUp(p);
        }
        engine::Runtime::Frame(1.0 / 60.0);
        if (b.pegs->ball->IsShoot()) ++flightFrames;
        // Killed monsters are replaced with the clock paused, which keeps the load near twelve
        // without timing the spawning.
        if (static_cast<int>(b.field->listMon_Ground.size() + b.field->listMon_Sky.size()) < kMonsters) {
            state.PauseTiming();
            b.FillMonsters();
            state.ResumeTiming();
        }
    }
    state.counters["shots"] = shot;
    // Share of frames that end with the ball in flight: 4500 of 6000 gives 75. A low figure means
    // that mostly idle turns were measured.
    state.counters["flight%"] = 100.0 * flightFrames / static_cast<double>(state.iterations());
    state.counters["pegs"] = static_cast<double>(b.pegs->GetMap()->GetListPeg().size());
}
// The fixed count makes each run play the same 100 game seconds (6000 frames of 1/60 s), so the
// counters can be compared.
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->Iterations(6000);

void BM_AimPreview20Steps(benchmark::State& state) {
    Battle b;
    if (!b.Build()) {
        state.SkipWithError("battle could not be built");
        return;
    }
    // Just above the horizontal, to the left: a path the preview follows for all its 20 steps.
    engine::Vec3 s = b.pegs->GetMap()->GetStartPos();
    // There is no matching release: the pointer stays down so the aim is held. The single frame
    // after it lets the game take in the press.
    engine::Input::Instance().InjectPointerDown(b.Screen({s.x - 3, s.y + 0.5f, 0}));
    engine::Runtime::Frame(1.0 / 60.0);
    if (!b.pegs->IsBallReady()) {
        state.SkipWithError("aim did not start");
        return;
    }
    // Called directly rather than through a frame, so the preview is timed without physics or
    // updates.
    for (auto _ : state) b.pegs->OnTriggerMove();
    state.counters["points"] = b.pegs->GetGuidePointCount();
}
BENCHMARK(BM_AimPreview20Steps)->Unit(benchmark::kMicrosecond);

}  // namespace
