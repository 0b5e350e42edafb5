/*
 * Steps through the frames of a named animation and tracks which attachment each slot shows.
 * SetSkeletonData must come before SetAnimation or SetAttachment, which look names up in it.
 * Update turns elapsed time into a frame index, reports a new frame through Changed and then
 * raises completions. Listeners may start another animation or destroy the component, so start_
 * and a Ref to itself are checked after each one.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <cmath>

#include "engine/EngineTypes.h"
#include "engine/Log.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

// The getters return references, so the result for nothing found needs a string that outlives the
// call.
const std::string kNone;

// A frame of several seconds' catch-up ends at most this many loops.
constexpr int kMaxCompletionsPerUpdate = 64;

}  // namespace

void RegisterSkeletonAnimation() {
    TypeRegistry::Register<SkeletonAnimation>("SkeletonAnimation");
}

void SkeletonAnimation::Serialize(Archive& ar) {
    Field(ar, "skeletonData", dataPath_);
    Field(ar, "animationName", startAnimation_);
    Field(ar, "loop", startLoop_);
    Field(ar, "timeScale", timeScale_);
    Field(ar, "color", color_);
}

void SkeletonAnimation::Awake() {
    // Data set by code before waking takes precedence over the resource path.
    if (!data_ && !dataPath_.empty()) SetSkeletonData(AnimationAssets::Skeleton(dataPath_));
    if (data_ && !startAnimation_.empty()) SetAnimation(0, startAnimation_, startLoop_);
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    ++start_;
    data_ = std::move(data);
    // Both point into the data just replaced, which may already be freed.
    track_ = shown_ = nullptr;
    playing_ = false;
    frame_ = -1;
    attachments_.clear();
    // One entry per slot in the data's order; the other methods index attachments_ with a slot
    // index and no further check.
    if (data_)
        for (const SkeletonData::Slot& s : data_->slots()) attachments_.push_back(s.setupAttachment);
    Changed();
}

bool SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    std::string owner = gameObject() ? gameObject()->name() : std::string("?");
    if (track != 0) {
        LogError("skeleton on '" + owner + "': only track 0 exists, not " + std::to_string(track));
        return false;
    }
    const SkeletonData::Animation* anim = data_ ? data_->FindAnimation(name) : nullptr;
    if (!anim) {
        LogError("skeleton on '" + owner + "' has no animation '" + std::string(name) + "'");
        return false;
    }
    ++start_;
    track_ = shown_ = anim;
    loop_ = loop;
    playing_ = true;
    trackTime_ = 0;
    // Makes ShowFrame see a change even if frame 0 was already showing, so the handler hears of
    // the new animation.
    frame_ = -1;
    ShowFrame(0);
    return true;
}

// shown_ and frame_ are left alone, which is what keeps the last frame readable through
// FrameSprite.
void SkeletonAnimation::ClearTracks() {
    ++start_;
    track_ = nullptr;
    playing_ = false;
}

void SkeletonAnimation::SetToSetupPose() {
    if (!data_) return;
    for (size_t i = 0; i < data_->slots().size(); ++i) attachments_[i] = data_->slots()[i].setupAttachment;
    Changed();
}

bool SkeletonAnimation::HasAnimation(std::string_view name) const {
    return data_ && data_->FindAnimation(name);
}

const std::string& SkeletonAnimation::animationName() const {
    return track_ ? track_->name : kNone;
}

bool SkeletonAnimation::HasSlot(std::string_view slot) const {
    return data_ && data_->SlotIndex(slot) >= 0;
}

bool SkeletonAnimation::SetAttachment(std::string_view slot, std::string_view attachment) {
    int i = data_ ? data_->SlotIndex(slot) : -1;
    if (i < 0) {
        LogError("skeleton: no slot '" + std::string(slot) + "'");
        return false;
    }
    const SkeletonData::Slot& s = data_->slots()[static_cast<size_t>(i)];
    bool found = s.attachments.count(attachment) > 0;
    std::string& shown = attachments_[static_cast<size_t>(i)];
    if (found) {
        shown = std::string(attachment);
    } else {
        LogError("skeleton: slot '" + s.name + "' has no attachment '" + std::string(attachment) +
                 "'; showing '" + s.setupAttachment + "'");
        shown = s.setupAttachment;
    }
    // Raised on the fallback too, since the slot may have changed from another attachment to its
    // setup one.
    Changed();
    return found;
}

void SkeletonAnimation::AddCompleteListener(Object* owner, CompleteListener listener) {
    if (!listener) return;
    // hasOwner separates a listener added without an owner, which stays, from one whose owner was
    // destroyed; the Ref is null in both cases.
    listeners_.push_back({Ref<Object>(owner), owner != nullptr, std::move(listener)});
}

const std::string& SkeletonAnimation::FrameSprite() const {
    // Covers an animation with no frames as well, where frame 0 is set but does not exist.
    if (!shown_ || frame_ < 0 || frame_ >= static_cast<int>(shown_->frames.size())) return kNone;
    return shown_->frames[static_cast<size_t>(frame_)];
}

const std::string& SkeletonAnimation::AttachmentName(std::string_view slot) const {
    int i = data_ ? data_->SlotIndex(slot) : -1;
    return i < 0 ? kNone : attachments_[static_cast<size_t>(i)];
}

// Goes from slot to attachment name to sprite name; the two names can differ when the data maps
// them.
const std::string& SkeletonAnimation::AttachmentSprite(std::string_view slot) const {
    int i = data_ ? data_->SlotIndex(slot) : -1;
    if (i < 0) return kNone;
    const SkeletonData::Slot& s = data_->slots()[static_cast<size_t>(i)];
    auto it = s.attachments.find(attachments_[static_cast<size_t>(i)]);
    return it == s.attachments.end() ? kNone : it->second;
}

// Prefers the animation's anchor for the shown frame, then the slot's own anchor, then a default
// one for an unknown slot.
SkeletonData::Anchor SkeletonAnimation::SlotAnchor(std::string_view slot) const {
    const SkeletonData::Slot* s = data_ ? data_->FindSlot(slot) : nullptr;
    if (!s) return {};
    if (shown_ && frame_ >= 0)
        if (auto it = shown_->anchors.find(slot); it != shown_->anchors.end() && !it->second.empty())
            return it->second[std::min(static_cast<size_t>(frame_), it->second.size() - 1)];
    return s->anchor;
}

void SkeletonAnimation::SetColor(Color color) {
    if (color_ == color) return;
    color_ = color;
    Changed();
}

void SkeletonAnimation::ShowFrame(int frame) {
    if (frame == frame_) return;
    frame_ = frame;
    Changed();
}

void SkeletonAnimation::Changed() {
    if (!frameChanged_) return;
    // A copy, because the handler may set another handler while it runs.
    FrameChanged handler = frameChanged_;
    handler(*this);
}

void SkeletonAnimation::Update() {
    if (!playing_ || !track_) return;
    float dt = Time::deltaTime() * timeScale_;
    // A time scale of zero or below pauses; playback does not run backwards.
    if (dt <= 0) return;
    trackTime_ += dt;
    const SkeletonData::Animation& anim = *track_;
    float length = anim.duration();
    int count = static_cast<int>(anim.frames.size());
    if (length <= 0) {  // nothing to show: one completion, then it rests
        playing_ = false;
        RaiseComplete();
        return;
    }
    if (!loop_) {
        if (trackTime_ >= length) {
            trackTime_ = length;
            // Cleared before the listeners run, so an animation started by one of them stays
            // playing.
            playing_ = false;
            ShowFrame(count - 1);
            RaiseComplete();
            return;
        }
        // At 10 fps a track time of 0.35 gives frame 3. The min guards against rounding just below
        // the end.
        ShowFrame(std::min(count - 1, static_cast<int>(trackTime_ * anim.fps)));
        return;
    }
    int ended = 0;
    // With a length of 0.5 and a track time of 1.3, two loops end and 0.3 remains.
    while (trackTime_ >= length && ended < kMaxCompletionsPerUpdate) {
        trackTime_ -= length;
        ++ended;
    }
    // Loops beyond the cap are dropped without a completion.
    if (trackTime_ >= length) trackTime_ = std::fmod(trackTime_, length);
    // The new frame is shown first, so completion listeners see the state after the wrap.
    ShowFrame(std::min(count - 1, static_cast<int>(trackTime_ * anim.fps)));
    for (int i = 0; i < ended; ++i)
        if (!RaiseComplete()) return;
}

// Calls the listeners in the order they were added and stops at the first one that interrupts the
// play.
bool SkeletonAnimation::RaiseComplete() {
    // A frame-changed handler may have cleared the track just before.
    if (!track_) return false;
    // Copied, since a listener may replace the data that holds the name.
    std::string name = track_->name;
    Ref<SkeletonAnimation> self(this);
    uint64_t start = start_;
    // Listeners added during the calls go to listeners_ and are first heard at the next
    // completion.
    std::vector<Listener> listeners = listeners_;
    for (Listener& l : listeners) {
        // An earlier listener in this round may have destroyed the owner.
        if (l.hasOwner && !l.owner) continue;
        l.fn(name);
        if (!self || start_ != start) return false;
    }
    // Forget listeners whose owner is gone.
    std::erase_if(listeners_, [](const Listener& l) { return l.hasOwner && !l.owner; });
    return true;
}

}  // namespace engine
