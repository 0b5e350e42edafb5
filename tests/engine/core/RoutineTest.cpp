/*
 * Runs routines frame by frame through the engine fixture and checks when they resume and what
 * ends them. A component starts a routine on itself, Step advances the engine by a number of
 * frames, and the entries the routine pushes into marks show how far it got. Scaled time drives
 * the timed waits, so the time scale is tested here too.
 */
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Routine;
using RoutineTest = testing_support::EngineTest;

namespace {

struct Owner : engine::Component {
    std::vector<double> marks;
    Routine WaitThenMark(float seconds) {
        co_await engine::WaitSeconds{seconds};
        marks.push_back(engine::Time::time());
    }
    // Marks before it waits, so the first entry is made at the start and not one frame later.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            marks.push_back(static_cast<double>(engine::Time::frameCount()));
            co_await engine::WaitFrame{};
        }
    }
};

TEST_F(RoutineTest, WaitsExactlyItsScaledTime) {
    auto* o = GameObject::Create("o")->AddComponent<Owner>();
    o->StartRoutine(o->WaitThenMark(1.0f));
    // Nine steps of 0.1 reach 0.9, short of the 1.0 wait; the tenth completes it.
    Step(9, 0.1);
    EXPECT_TRUE(o->marks.empty());
    Step(1, 0.1);
    ASSERT_EQ(o->marks.size(), 1u) << "resumes on the frame its second of scaled time is up";
    EXPECT_NEAR(o->marks[0], 1.0, 1e-6);
}

TEST_F(RoutineTest, FreezesAtTimeScaleZeroAndDoublesAtTwo) {
    auto* o = GameObject::Create("o")->AddComponent<Owner>();
    o->StartRoutine(o->WaitThenMark(1.0f));
    engine::Time::SetTimeScale(0);
    Step(100, 0.1);
    EXPECT_TRUE(o->marks.empty());
    engine::Time::SetTimeScale(2);
    // At scale 2 a 0.1 step adds 0.2, so four give 0.8 and the fifth gives 1.0. The hundred frozen
    // steps must have added nothing.
    Step(4, 0.1);
    EXPECT_TRUE(o->marks.empty());
    Step(1, 0.1);
    EXPECT_EQ(o->marks.size(), 1u);
}

TEST_F(RoutineTest, DeltaIsCappedBeforeScale) {
    engine::Time::SetTimeScale(2);
    // Scaling before the cap would give kMaxDelta here, not twice that.
    Step(1, 5.0);  // a hitch or a resume
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), engine::Time::kMaxDelta);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 2 * engine::Time::kMaxDelta);
}

TEST_F(RoutineTest, EndsWithItsOwnerAndByHandle) {
    GameObject* go = GameObject::Create("o");
    auto* o = go->AddComponent<Owner>();
    o->StartRoutine(o->Frames(100));
    Step(3);
    go->SetActive(false);
    Step(3);
    go->SetActive(true);
    Step(3);
    EXPECT_EQ(o->marks.size(), 4u) << "once at the start, once per frame, then deactivation ends it for good";

    auto h = o->StartRoutine(o->Frames(100));
    EXPECT_TRUE(h.IsRunning());
    Step(2);
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    size_t n = o->marks.size();
    Step(2);
    EXPECT_EQ(o->marks.size(), n);

    o->StartRoutine(o->Frames(100));
    GameObject::Destroy(go);
    Step(2);
    EXPECT_EQ(engine::RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, WaitUntilPredicateAndStartOnInactiveOwner) {
    GameObject* go = GameObject::Create("o");
    auto* o = go->AddComponent<Owner>();
    bool flag = false;
    // The lambda captures nothing: the pointers are parameters, which are copied into the
    // coroutine frame and survive suspension.
    auto body = [](Owner* self, bool* f) -> Routine {
        co_await engine::WaitUntil{[f] { return *f; }};
        self->marks.push_back(1);
    };
    o->StartRoutine(body(o, &flag));
    Step(5);
    EXPECT_TRUE(o->marks.empty());
    flag = true;
    Step(1);
    EXPECT_EQ(o->marks.size(), 1u);

    go->SetActive(false);
    auto h = o->StartRoutine(o->Frames(3));
    EXPECT_FALSE(h.IsRunning());
}

}  // namespace
