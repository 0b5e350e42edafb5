/*
 * Drives the mixer for one clip while keeping its own playback state. Play stores the start time
 * and offset before it looks at the device, and time, isPlaying and playedShare work from those
 * alone, so they never ask the mixer.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/EngineTypes.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

int MixVolume(float v) {
    // Out-of-range volumes are clamped; with a MIX_MAX_VOLUME of 128, 0.5 becomes 64.
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

void RegisterAudioSource() {
    TypeRegistry::Register<AudioSource>("AudioSource");
}

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::SetVolume(float v) {
    volume_ = v;
    if (!Audio::deviceOpen() || !playing_ || !clip) return;
    if (clip->kind() == AudioClip::Kind::Music)
        Mix_VolumeMusic(MixVolume(v));
    else if (channel_ >= 0)
        Mix_Volume(channel_, MixVolume(v));
}

void AudioSource::Play(double startSeconds) {
    Stop();
    if (!clip) return;
    playing_ = true;
    startedAt_ = Time::unscaledTime();
    startOffset_ = clip->kind() == AudioClip::Kind::Music ? startSeconds : 0;
    if (!Audio::deviceOpen()) return;
    if (clip->kind() == AudioClip::Kind::Music) {
        if (clip->music()) {
            Mix_VolumeMusic(MixVolume(volume_));
            // Music counts plays, so 1 means once; the channel call below counts repeats, so there
            // 0 means once.
            Mix_PlayMusic(clip->music(), loop ? -1 : 1);
            if (startSeconds > 0) Mix_SetMusicPosition(startSeconds);
        }
        return;
    }
    // The channel is taken at the first effect played with a device and reused afterwards.
    if (channel_ < 0) channel_ = Audio::AllocateChannel();
    if (clip->chunk()) {
        Mix_Volume(channel_, MixVolume(volume_));
        Mix_PlayChannel(channel_, clip->chunk(), loop ? -1 : 0);
    }
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    if (!Audio::deviceOpen() || !clip) return;
    if (clip->kind() == AudioClip::Kind::Music)
        Mix_HaltMusic();
    else if (channel_ >= 0)
        Mix_HaltChannel(channel_);
}

double AudioSource::time() const {
    if (!playing_ || !clip) return 0;
    double t = startOffset_ + (Time::unscaledTime() - startedAt_);
    // Wraps a looping clip: 5 seconds into a 2-second clip reads as 1.
    if (loop && clip->length() > 0) t = std::fmod(t, clip->length());
    return t;
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip) return false;
    if (loop) return true;
    // Without looping, a clip of length 0 is never reported as playing.
    return startOffset_ + (Time::unscaledTime() - startedAt_) < clip->length();
}

double AudioSource::playedShare() const {
    if (!isPlaying() || clip->length() <= 0) return 0;
    return time() / clip->length();
}

}  // namespace engine
