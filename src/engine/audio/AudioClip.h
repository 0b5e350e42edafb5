#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// A loaded sound: music ("bgm_*", streamed on the one music channel) or an effect (decoded in memory).
// Its length is known even when no audio device is open, so playback state stays predictable headless.
class AudioClip {
  public:
    enum class Kind { Effect, Music };
    AudioClip(std::string name, Kind kind, Mix_Chunk* chunk, Mix_Music* music, double lengthSeconds);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    double length() const { return length_; }
    Mix_Chunk* chunk() const { return chunk_; }
    Mix_Music* music() const { return music_; }

  private:
    std::string name_;
    Kind kind_;
    Mix_Chunk* chunk_;
    Mix_Music* music_;
    double length_;
};

}  // namespace engine
