/*
 * Plays a list of timed children and callbacks from one absolute time. Insert, InsertCallback and
 * AddInterval shape the timeline until it starts; Begin then sorts the items. GotoTime turns the
 * time into a loop number and a time within that loop, and GotoLocal passes the latter on to the
 * children. Events are pushed to the context rather than called here. Seeking to an earlier time
 * resets and rewinds everything, then plays forward again.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine::detail {
namespace {

// A timeline shorter than a frame would otherwise loop thousands of times in one step.
constexpr int kMaxLoopsPerStep = 256;

}  // namespace

// With a length of 1, a child placed at 1 with a delay of 0.5 and a full duration of 2 lands at
// 1.5 and stretches the length to 3.5.
bool SequenceCore::Insert(double at, std::shared_ptr<TweenCore> child) {
    if (started || touched) return false;
    if (child->loops < 0) {
        LogError("an endless tween inside a sequence plays once");
        child->loops = 1;
    }
    // A child's delay is part of its place on the timeline.
    at += std::max(0.0f, child->delay);
    // Already counted in `at`; left in place, it would make the child wait twice.
    child->delay = 0;
    child->parent = this;
    length_ = std::max(length_, at + child->FullDuration());
    lastInsert_ = at;
    items_.push_back({at, std::move(child), {}, false});
    duration = static_cast<float>(length_);
    return true;
}

// Leaves lastInsert_ alone, so a later Join still lines up with the last tween.
bool SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (started || touched) return false;
    length_ = std::max(length_, at);
    items_.push_back({at, nullptr, std::move(callback), false});
    duration = static_cast<float>(length_);
    return true;
}

// An interval is no item: it just moves the end, so the next Append lands later and a trailing one
// still lengthens each loop.
void SequenceCore::AddInterval(double seconds) {
    if (started || touched) return;
    length_ += std::max(0.0, seconds);
    duration = static_cast<float>(length_);
}

void SequenceCore::Begin() {
    started = true;
    // Stable, so items at the same time run in the order they were placed.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
    loop_ = 0;
}

void SequenceCore::BeginLoop() {
    for (Item& it : items_) {
        it.done = false;
        if (it.tween) it.tween->ResetPlay();
    }
    if (loopType == LoopType::Yoyo) return;  // a yo-yo turn starts where the last play ended
    // Backwards, so that where several children drive one property the earliest is rewound last
    // and its start value stays.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->tween && !it->tween->killed && it->tween->TargetsAlive()) it->tween->Rewind();
}

void SequenceCore::ResetPlay() {
    TweenCore::ResetPlay();
    loop_ = 0;
    for (Item& it : items_) {
        it.done = false;
        if (it.tween) it.tween->ResetPlay();
    }
}

void SequenceCore::Rewind() {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->tween && !it->tween->killed && it->tween->TargetsAlive()) it->tween->Rewind();
}

// `t` includes the delay. With no delay, a length of 2 and 3 loops, t = 5 plays loops 0 and 1 to
// their ends and then shows loop 2 at 5 - 4 = 1.
void SequenceCore::GotoTime(double t, const TweenContext& ctx) {
    if (t < position) {  // a parent went back: play again from the start
        ResetPlay();
        Rewind();
    }
    position = t;
    if (t + kTweenTimeEpsilon < delay) return;
    if (!started) Begin();
    double play = std::max(0.0, t - delay);
    bool finished = false;
    // Without length a loop would never use up any time, so the items play once and the sequence
    // finishes, whatever `loops` says.
    if (length_ <= 0) {
        GotoLocal(0, ctx);
        finished = true;
    } else {
        for (int guard = 0;; ++guard) {
            double loopStart = loop_ * length_;
            bool last = loops > 0 && loop_ >= loops - 1;
            if (play + kTweenTimeEpsilon < loopStart + length_) {
                GotoLocal(play - loopStart, ctx);
                break;
            }
            // Play out the rest of the loop first, so children reach their end values and late
            // callbacks are not skipped by a long step.
            GotoLocal(length_, ctx);
            if (last) {
                finished = true;
                break;
            }
            ++loop_;
            // Past the limit, jump to the loop the time falls in; the loops between are not
            // played. A finite sequence stops at its last loop.
            if (guard >= kMaxLoopsPerStep) {
                int reached = static_cast<int>(std::floor(play / length_));
                if (loops > 0) reached = std::min(reached, loops - 1);
                loop_ = std::max(loop_, reached);
            }
            BeginLoop();
        }
    }
    // Pushed after the children have moved, with completion last.
    if (onUpdate) ctx.Push(this, TweenEvent::Kind::Update);
    if (finished && !complete) {
        complete = true;
        if (onComplete) ctx.Push(this, TweenEvent::Kind::Complete);
    }
}

void SequenceCore::GotoLocal(double local, const TweenContext& ctx) {
    bool back = loopType == LoopType::Yoyo && (loop_ % 2) == 1;
    if (!back) {
        for (Item& it : items_) {
            // A finished child is not driven again in this loop, so it cannot overwrite a later
            // one that moves the same property.
            if (it.done || local + kTweenTimeEpsilon < it.at) continue;
            if (!it.tween) {
                it.done = true;
                // Passes the address of the stored callback, which stays valid because no items
                // are added after the start.
                ctx.Push(this, TweenEvent::Kind::Callback, &it.callback);
                continue;
            }
            TweenCore& child = *it.tween;
            if (child.killed || !child.TargetsAlive()) {  // gone with its target: the rest plays on
                it.done = true;
                continue;
            }
            child.touched = true;
            child.GotoTime(std::max(0.0, local - it.at), ctx);
            if (child.complete) it.done = true;
        }
        return;
    }
    TweenContext quiet = ctx;
    quiet.silent = true;
    // With a length of 3, local = 1 mirrors to 2, so a child placed at 1.5 is shown at its own
    // time 0.5.
    double mirrored = length_ - local;
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->tween || !it->tween->started) continue;
        TweenCore& child = *it->tween;
        if (child.killed || !child.TargetsAlive()) continue;
        double ct = std::clamp(mirrored - it->at, 0.0, child.FullDuration());
        child.ResetPlay();
        child.GotoTime(ct, quiet);
    }
}

}  // namespace engine::detail
