// One frame of the tween manager with 2000 live tweens: a mix of moves, scales, spins and free values with
// on-update callbacks, all endless so none drops out while measuring.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

// Setup is kept out of the measurement: objects and tweens are created before the state loop, so
// the timing covers AfterUpdate and the sink barrier alone.
static void BM_TweenFrame2000(benchmark::State& state) {
    Runtime::Reset();
    TweenManager::Reset();
    constexpr int kTweens = 2000;
    float sink = 0;
    for (int i = 0; i < kTweens; ++i) {
        GameObject* go = GameObject::Create("T" + std::to_string(i));
        // Durations cycle through seven values from 0.5 to 1.1. Seven and four share no factor, so
        // each tween kind meets each duration: i = 9 gives a scale (9 % 4 = 1) lasting 0.7 (9 % 7
        // = 2).
        float d = 0.5f + static_cast<float>(i % 7) * 0.1f;
        switch (i % 4) {
            case 0:
                TransformTween::MoveLocal(go->transform(), {3, 2, 0}, d).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                TransformTween::Scale(go->transform(), {1.3f, 1.3f, 1}, d).SetLoops(-1, LoopType::Yoyo);
                break;
            case 2:
                TransformTween::RotateLocal(go->transform(), -360, d).SetEase(Ease::Linear).SetLoops(-1);
                break;
            default:
                // Both callbacks hold the local sink by reference, so these tweens must not be
                // advanced after this function returns.
                Tween::Value(0, 0.3f, d, [&sink](float v) { sink = v; })
                    .SetLink(go)
                    .SetLoops(-1, LoopType::Yoyo)
                    .OnUpdate([&sink] { sink += 1; });
                break;
        }
    }
    Time::BeginFrame(1.0 / 60);
    for (auto _ : state) {
        TweenManager::Instance().AfterUpdate();
        // Keeps the compiler from discarding the callbacks' writes to sink.
        benchmark::DoNotOptimize(sink);
    }
    // Counts tweens, not frames, so the reported rate is per tween.
    state.SetItemsProcessed(state.iterations() * kTweens);
    state.counters["tweens"] = static_cast<double>(TweenManager::ActiveCount());
    TweenManager::Reset();
    Runtime::Reset();
}
BENCHMARK(BM_TweenFrame2000)->Unit(benchmark::kMicrosecond);
