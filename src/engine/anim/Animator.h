#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimationClip;
class GameObject;

// Plays animation clips over the objects of its template, one state (clip) at a time, on scaled time.
// Template fields: `clips` (resource paths, read through AnimationAssets), `defaultState` (played from its
// start each time the animator is enabled; empty: none), `speed`.
//
// Events fire from Update, in time order, when playback reaches them (every loop of a looping clip). Each
// goes to the listener and, when it names a method, to every component of this object whose registered type
// has that method (TypeRegistry), with the event's name as the argument. A handler may play, stop or
// destroy: events of the interrupted play are dropped.
class Animator : public Component {
  public:
    using EventListener = std::function<void(const std::string& name)>;

    void AddClip(std::shared_ptr<const AnimationClip> clip);
    const AnimationClip* FindClip(std::string_view state) const;
    // Starts `state` from its beginning and shows its first pose at once; false (and a log) when there is no
    // such state.
    bool Play(std::string_view state);
    // Holds the current pose; no more events.
    void Stop();
    bool IsPlaying() const { return playing_; }
    const std::string& state() const { return stateName_; }
    float time() const { return time_; }
    void SetEventListener(EventListener listener) { listener_ = std::move(listener); }

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    void Serialize(Archive& ar) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    struct Binding {
        Ref<GameObject> target;
        std::function<void(GameObject*, float)> setter;  // float curves
    };
    void Bind();
    void Sample(float time);
    // False when a handler interrupted this play.
    bool FireEventsUpTo(float time);
    void Fire(const std::string& name, const std::string& method);

    std::vector<std::string> clipPaths_;
    std::string defaultState_;
    float speed_ = 1;

    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::shared_ptr<const AnimationClip> current_;
    std::string stateName_;
    std::vector<Binding> bindings_;  // one per curve of the current clip
    EventListener listener_;
    float time_ = 0;
    size_t nextEvent_ = 0;
    bool playing_ = false;
    uint64_t play_ = 0;  // bumped by Play and Stop
};

}  // namespace engine
