#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

// A flip-book stand-in for a skeletal character: plays the named animations of a SkeletonData on track 0,
// looped or once, on scaled time times `timeScale`, and keeps slots with attachments (a "Weapon" slot
// taking "weapon_<idx>"). It draws nothing itself: a renderer reads `FrameSprite`, the slots' sprites and
// anchors, and `color`, and learns of changes through the frame-changed handler.
//
// Template fields: `skeletonData` (resource path, read through AnimationAssets), `animationName` (played
// from the start when it wakes; empty: none), `loop`, `timeScale`, `color`.
class SkeletonAnimation : public Component {
  public:
    using CompleteListener = std::function<void(const std::string& animation)>;
    using FrameChanged = std::function<void(SkeletonAnimation&)>;

    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* skeletonData() const { return data_.get(); }

    // Starts `name` from its first frame; only track 0 exists. False (and a log) for another track or an
    // unknown animation, leaving the current one playing.
    bool SetAnimation(int track, std::string_view name, bool loop);
    // Nothing plays any more; the last frame stays shown.
    void ClearTracks();
    // Every slot back to its setup attachment.
    void SetToSetupPose();
    bool HasAnimation(std::string_view name) const;
    // The animation on track 0; empty when none.
    const std::string& animationName() const;
    bool IsPlaying() const { return playing_; }

    bool HasSlot(std::string_view slot) const;
    // Shows `attachment` in `slot`. A missing attachment is logged and the slot falls back to its setup
    // attachment ("Weapon" for the weapon slot), or shows nothing when it has none; false then. An unknown
    // slot is logged and changes nothing. Never throws.
    bool SetAttachment(std::string_view slot, std::string_view attachment);

    // Raised after the update in which an animation ends a play: at every loop end of a looping one, once
    // for the others, with the animation's name. The listener is dropped when `owner` is destroyed; it may
    // start another animation.
    void AddCompleteListener(Object* owner, CompleteListener listener);
    // Called whenever the shown frame, an attachment or the colour changes.
    void SetFrameChangedHandler(FrameChanged handler) { frameChanged_ = std::move(handler); }

    // What to draw. Empty names when there is nothing.
    const std::string& FrameSprite() const;
    int frameIndex() const { return frame_; }
    const std::string& AttachmentName(std::string_view slot) const;
    const std::string& AttachmentSprite(std::string_view slot) const;
    // Where the slot's attachment sits on the shown frame.
    SkeletonData::Anchor SlotAnchor(std::string_view slot) const;

    Color color() const { return color_; }
    void SetColor(Color color);
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }

    void Serialize(Archive& ar) override;
    void Awake() override;
    void Update() override;

  private:
    struct Listener {
        Ref<Object> owner;
        bool hasOwner = false;
        CompleteListener fn;
    };
    void ShowFrame(int frame);
    void Changed();
    // False when a listener started another animation or destroyed this one.
    bool RaiseComplete();

    std::string dataPath_;
    std::string startAnimation_;
    bool startLoop_ = true;
    float timeScale_ = 1;
    Color color_ = Color::White();

    std::shared_ptr<const SkeletonData> data_;
    const SkeletonData::Animation* track_ = nullptr;  // playing on track 0
    const SkeletonData::Animation* shown_ = nullptr;  // whose frame is shown
    bool loop_ = false;
    bool playing_ = false;
    float trackTime_ = 0;  // within the current play
    int frame_ = -1;
    uint64_t start_ = 0;                    // bumped by every start and clear
    std::vector<std::string> attachments_;  // per slot of the data
    std::vector<Listener> listeners_;
    FrameChanged frameChanged_;
};

}  // namespace engine
