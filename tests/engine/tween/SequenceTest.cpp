/*
 * Builds sequences from transform tweens, gaps and callbacks, then advances the engine by set
 * spans and compares positions, scales and the callback log with the timeline. Callbacks append
 * words to the shared log, so its contents show both which ones ran and in what order. The tests
 * also cover looping, playing backwards, and what happens when a child's target is destroyed, the
 * sequence is killed or a running tween is offered to it.
 */
#include "TweenFixture.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTween.h"

using namespace engine;

namespace {

class SequenceTiming : public TweenFixture {
  protected:
    // With linear easing a value is proportional to the time passed, so the expected numbers can
    // be worked out by hand.
    SequenceTiming() { TweenManager::SetDefaultEase(Ease::Linear); }
    GameObject* go = GameObject::Create("Arrow");
    Transform& tr() { return go->transform(); }
    std::vector<std::string> log;
};

TEST_F(SequenceTiming, AppendJoinIntervalAndCallbackKeepTheirPlaces) {
    Sequence s = Sequence::Create();
    // The timeline is: move and scale together from 0 to 1, a gap to 1.5, the "hit" callback at
    // 1.5, and the move back from 1.5 to 2.5.
    s.Append(TransformTween::MoveLocalX(tr(), 10, 1));
    s.Join(TransformTween::ScaleX(tr(), 2, 1));
    s.AppendInterval(0.5f);
    s.AppendCallback([&] { log.push_back("hit"); });
    s.Append(TransformTween::MoveLocalX(tr(), 0, 1).OnComplete([&] { log.push_back("back"); }));
    s.OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    RunFor(0.5);
    EXPECT_NEAR(tr().localPosition().x, 5, 1e-4f);
    EXPECT_NEAR(tr().localScale().x, 1.5f, 1e-4f);
    // Now at 1.25, inside the gap: the first move holds its end value and the callback is not yet
    // due.
    RunFor(0.75);
    EXPECT_FLOAT_EQ(tr().localPosition().x, 10);
    EXPECT_TRUE(log.empty());
    // Reaches 1.5 exactly, which is enough for the callback to run.
    RunFor(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"hit"}));
    RunFor(0.5);
    EXPECT_NEAR(tr().localPosition().x, 5, 1e-4f);  // the last move took its start when reached: 10
    RunFor(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"hit", "back", "done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTiming, CallbacksPassedInOneFrameRunInTimelineOrder) {
    Sequence s = Sequence::Create();
    s.InsertCallback(0.2f, [&] { log.push_back("b"); });
    s.InsertCallback(0.1f, [&] { log.push_back("a"); });
    // The callback at 0.2 already stretched the sequence to 0.2, so this gap ends at 0.25.
    s.AppendInterval(0.05f);
    s.AppendCallback([&] { log.push_back("c"); });  // at 0.25
    // A single frame passes all three callbacks; they must run by time, not in the order they were
    // added.
    Run(1, 0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

// The pointing arrow: up and down, squash and back, endlessly, at its own time scale.
TEST_F(SequenceTiming, EndlessRestartLoopsAtItsOwnTimeScale) {
    tr().SetLocalPosition({0, 100, 0});
    Sequence s = Sequence::Create();
    s.Append(TransformTween::MoveLocalY(tr(), 130, 0.5f));
    s.Append(TransformTween::MoveLocalY(tr(), 100, 0.5f));
    s.Append(TransformTween::Scale(tr(), {1.15f, 0.85f, 1}, 0.15f));
    s.Append(TransformTween::Scale(tr(), {1, 1, 1}, 0.15f));
    s.SetLoops(-1).SetTimeScale(2);
    RunFor(0.125);  // 0.25 of timeline
    EXPECT_NEAR(tr().localPosition().y, 115, 1e-3f);
    // 0.65 seconds at double speed is 1.3, the sum of 0.5, 0.5, 0.15 and 0.15, so the second play
    // is again halfway up.
    RunFor(0.65);  // one full play (1.3) later
    EXPECT_NEAR(tr().localPosition().y, 115, 1e-3f);
    EXPECT_NEAR(tr().localScale().x, 1, 1e-4f);
    EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTiming, YoyoPlaysTheTimelineBackwards) {
    Sequence s = Sequence::Create();
    s.Append(TransformTween::MoveLocalX(tr(), 4, 1));
    s.Append(TransformTween::MoveLocalY(tr(), 4, 1));
    s.AppendCallback([&] { log.push_back("end"); });
    s.SetLoops(2, LoopType::Yoyo);
    // The timeline is 2 long, so 2.5 is half a second into the way back, at 1.5: the y move is
    // half undone and x is still at its end.
    RunFor(2.5);
    EXPECT_NEAR(tr().localPosition().x, 4, 1e-4f);
    EXPECT_NEAR(tr().localPosition().y, 2, 1e-4f);
    // At 3.5 the timeline stands at 0.5, with y fully undone and x halfway.
    RunFor(1);
    EXPECT_NEAR(tr().localPosition().x, 2, 1e-4f);
    EXPECT_NEAR(tr().localPosition().y, 0, 1e-4f);
    RunFor(1);
    EXPECT_EQ(tr().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"end"}));  // no callbacks on the way back
}

TEST_F(SequenceTiming, AChildWhoseTargetIsDestroyedIsSkipped) {
    GameObject* victim = GameObject::Create("Victim");
    Sequence s = Sequence::Create();
    s.Append(TransformTween::MoveLocalX(victim->transform(), 5, 0.5f));
    s.Append(TransformTween::MoveLocalX(tr(), 5, 0.5f));
    s.AppendCallback([&] { log.push_back("end"); });
    RunFor(0.25);
    // The first move is halfway through. The sequence must carry on to its second move and
    // callback instead of ending with the lost target.
    GameObject::Destroy(victim);
    RunFor(1);
    EXPECT_FLOAT_EQ(tr().localPosition().x, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"end"}));
}

TEST_F(SequenceTiming, KillingTheSequenceStopsItsChildrenAndCallbacks) {
    Sequence s = Sequence::Create();
    s.SetId("legs");
    Tween leg = TransformTween::MoveLocalX(tr(), 5, 0.5f).OnComplete([&] { log.push_back("leg"); });
    s.Append(leg);
    s.AppendCallback([&] { log.push_back("hit"); });
    RunFor(0.25);
    EXPECT_TRUE(leg.IsActive());
    // The count is 1 because the child is not counted separately, although it dies with its
    // sequence.
    EXPECT_EQ(TweenManager::Kill("legs"), 1);
    EXPECT_FALSE(leg.IsActive());
    RunFor(1);
    EXPECT_TRUE(log.empty());
    // The move stays where the kill caught it, halfway to 5, and does not jump to its end.
    EXPECT_NEAR(tr().localPosition().x, 2.5f, 1e-4f);
}

TEST_F(SequenceTiming, OnlyFreshTweensCanBePlaced) {
    Tween running = TransformTween::MoveLocalX(tr(), 5, 1);
    // One frame of play is enough to make the tween unfit for placing.
    RunFor(0.25);
    Sequence s = Sequence::Create();
    s.Append(running);
    EXPECT_FALSE(errors.empty());
    EXPECT_TRUE(running.IsActive());  // left where it was, still running on its own
    // The refused tween adds no time to the sequence.
    EXPECT_FLOAT_EQ(s.Duration(), 0);
}

}  // namespace
