/*
 * Tests control of tweens from outside: killing by id, by target or all at once, pausing,
 * destroying what a tween works on, and waiting for one in a routine. Most tests start tweens,
 * advance some frames, interfere, and then run well past the planned end to show that nothing
 * happens late. The completions counter is shared by the tweens that Timer makes, and staying at
 * zero is the proof that a kill never counts as a completion.
 */
#include "TweenFixture.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

struct Tint : Component {
    Color color = Color::White();
};

// Passing the component as the first argument makes it the tween's target, which is what
// KillTarget matches. The getter and setter hold the bare pointer, so they must not run once the
// component is gone.
Tween TintTo(Tint* s, Color c, float d) {
    return Tween::ToColor(
        s, [s] { return s->color; }, [s](Color v) { s->color = v; }, c, d);
}

class TweenControl : public TweenFixture {
  protected:
    GameObject* go = GameObject::Create("Unit");
    Tint* tint = go->AddComponent<Tint>();
    int completions = 0;
    // A value tween with neither target nor setter, used purely for its timing. Without an id
    // argument it gets an empty id.
    Tween Timer(float d, std::string id = {}) {
        return Tween::Value(0, 1, d, nullptr).SetId(std::move(id)).OnComplete([this] { ++completions; });
    }
};

TEST_F(TweenControl, KillsMatchIdsExactlyAndNeverComplete) {
    Tween a = Timer(1, "TweenPosition"), b = Timer(1, "Effect"), c = Timer(1, "ready_eff"), d = Timer(1);
    EXPECT_EQ(TweenManager::Kill("ready_eff"), 1);
    EXPECT_EQ(TweenManager::Kill("nothing"), 0);
    // Three tweens are left at this point; a and b are spared by name and d goes, which makes 1. A
    // listed id that no tween carries, such as TweenScale, does no harm.
    EXPECT_EQ(TweenManager::KillAllExcept({"TweenPosition", "Effect", "TweenScale"}),
              1);  // takes the id-less
    EXPECT_TRUE(a.IsActive());
    EXPECT_TRUE(b.IsActive());
    EXPECT_FALSE(c.IsActive());
    EXPECT_FALSE(d.IsActive());
    EXPECT_EQ(TweenManager::KillAll(), 2);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
    // Runs past the one-second length of all four, so a completion that was merely delayed would
    // show.
    RunFor(2);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenControl, KillByTargetTakesOnlyThatExactTarget) {
    Tween move = TransformTween::MoveLocalX(go->transform(), 5, 1);
    Tween colour = TintTo(tint, Color::Red(), 1);
    Tween free = Timer(1);
    // The transform belongs to the same object, yet its tween must survive: the match is on the
    // component, not on its owner.
    EXPECT_EQ(TweenManager::KillTarget(tint), 1);
    EXPECT_TRUE(move.IsActive());
    EXPECT_FALSE(colour.IsActive());
    EXPECT_EQ(TweenManager::KillTarget(go->transform()), 1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(free.IsActive());
    RunFor(0.5);
    // No frame ran before the kills, so both values are still the ones they started with.
    EXPECT_FLOAT_EQ(go->transform().localPosition().x, 0);
    EXPECT_EQ(tint->color, Color::White());
}

TEST_F(TweenControl, PauseAllHoldsEveryTweenAndPlayAllResumes) {
    float v = 0;
    Tween t = Tween::Value(0, 1, 1, [&](float x) { v = x; }).SetEase(Ease::Linear);
    Tween u = Tween::Value(0, 1, 1, nullptr).SetUnscaled();
    RunFor(0.25);
    TweenManager::PauseAll();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_FALSE(u.IsPlaying());
    // Paused time is lost, not saved up: v stays at 0.25 here and reaches 0.5 after another
    // quarter second of play.
    RunFor(1);
    EXPECT_NEAR(v, 0.25f, 1e-4f);
    TweenManager::PlayAll();
    RunFor(0.25);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
}

TEST_F(TweenControl, CallbacksRunAfterThePassAndMayKillOrCreate) {
    // First-listed tween: its on-complete sees every tween already moved this frame, kills one that
    // completed in the same frame (whose on-complete then never runs) and starts a new one.
    float later = 0;
    bool secondCompleted = false;
    Tween made;
    Tween second;
    // Captures by reference because second and made get their tweens elsewhere: second is assigned
    // below, before the first frame runs.
    Tween first = Tween::Value(0, 1, 0.25f, nullptr).OnComplete([&] {
        EXPECT_FLOAT_EQ(later, 1);  // the pass already updated the tween listed after this one
        second.Kill();
        // Runs before the new tween is made, so made is not among those killed and must outlive
        // this frame.
        TweenManager::KillAll();
        made = Tween::Value(0, 1, 0.5f, nullptr);
    });
    Tween::Value(0, 1, 0.25f, [&](float x) { later = x; });
    second = Tween::Value(0, 1, 0.25f, nullptr).OnComplete([&] { secondCompleted = true; });
    RunFor(0.25);
    EXPECT_FALSE(secondCompleted);
    EXPECT_TRUE(made.IsActive());
    RunFor(0.5);
    EXPECT_FALSE(made.IsActive());
}

TEST_F(TweenControl, DestroyedTargetsStopSilently) {
    int sets = 0;
    Tween colour = Tween::ToColor(
                       tint, [this] { return tint->color; },
                       [this, &sets](Color c) {
                           // Counts the writes, so a call made after the component is destroyed
                           // can be noticed.
                           ++sets;
                           tint->color = c;
                       },
                       Color::Red(), 1)
                       .OnComplete([this] { ++completions; });
    Tween move = TransformTween::MoveLocalX(go->transform(), 5, 1).SetEase(Ease::Linear);
    RunFor(0.25);
    GameObject::Destroy(tint);
    RunFor(0.25);  // the component goes at the end of this frame; the move lives on
    // Taken after the frame in which the component went, since the setter may still have run
    // during that frame.
    int setsBefore = sets;
    EXPECT_FALSE(colour.IsActive());
    EXPECT_TRUE(move.IsActive());
    RunFor(0.25);
    EXPECT_EQ(sets, setsBefore);

    GameObject::Destroy(go);
    // Destroying the object takes its transform along, and one frame is enough for the move to
    // end.
    Run(1, 0.25);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
    RunFor(1);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenControl, LinkedFreeValueDiesWithItsLink) {
    GameObject* popup = GameObject::Create("Popup");
    // A timer has no target of its own, so the link is its one tie to the popup.
    Tween t = Timer(1).SetLink(popup);
    RunFor(0.25);
    GameObject::Destroy(popup);
    RunFor(0.25);
    EXPECT_FALSE(t.IsActive());
    // The timer would have completed at one second; running beyond that shows the link ended it
    // for good.
    RunFor(1);
    EXPECT_EQ(completions, 0);
}

// Waits for a tween in a routine and notes when it resumed.
struct Waiter : Component {
    // Must be set before Wait is started, because the routine reads it when it begins to wait.
    Tween tween;
    // Stays at -1 until the routine has resumed.
    int resumedAtFrame = -1;
    Routine Wait() {
        co_await tween.WaitForEnd();
        resumedAtFrame = static_cast<int>(Time::frameCount());
    }
};

TEST_F(TweenControl, RoutinesWaitForTheEndOrTheKill) {
    auto* completing = GameObject::Create("A")->AddComponent<Waiter>();
    auto* killed = GameObject::Create("B")->AddComponent<Waiter>();
    completing->tween = Tween::Value(0, 1, 0.5f, nullptr);
    killed->tween = Tween::Value(0, 1, 10, nullptr);
    completing->StartRoutine(completing->Wait());
    killed->StartRoutine(killed->Wait());
    // Frame 1 lets both routines reach their wait while both tweens are still running.
    Run(1, 0.25);
    killed->tween.Kill();
    Run(1, 0.25);  // the timer completes in this frame's tween pass
    // The kill came before frame 2, so that frame's routine step already sees it. The other tween
    // ends later in the same frame, after the routines had their turn, and its waiter resumes in
    // frame 3.
    EXPECT_EQ(killed->resumedAtFrame, 2);
    EXPECT_EQ(completing->resumedAtFrame, -1);
    Run(1, 0.25);
    EXPECT_EQ(completing->resumedAtFrame, 3);
}

}  // namespace
