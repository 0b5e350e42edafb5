#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays one clip at a time. Effects play on a mixer channel of their own; a music clip plays on the one music
// channel. Whether it is playing, and how far it got, are measured on the engine's unscaled clock from the
// start, so they are the same with or without an audio device.
class AudioSource : public Component {
  public:
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    // Starts the clip from `startSeconds` (effects cannot seek: they start from 0). A null clip plays
    // nothing.
    void Play(double startSeconds = 0);
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip, and that as a share of its length (0 when nothing plays).
    double time() const;
    double playedShare() const;

    void OnDestroy() override { Stop(); }

  private:
    float volume_ = 1;
    int channel_ = -1;
    bool playing_ = false;
    double startedAt_ = 0;
    double startOffset_ = 0;
};

}  // namespace engine
