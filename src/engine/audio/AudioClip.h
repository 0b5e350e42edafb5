#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// A loaded sound: music ("bgm_*", streamed on the one music channel) or an effect (decoded in memory).
// Its length is known even when no audio device is open, so playback state stays predictable headless.
// An effect made from a file decodes its samples on the first `chunk`: one never played takes no memory.
class AudioClip {
  public:
    enum class Kind { Effect, Music };
    AudioClip(std::string name, Kind kind, Mix_Chunk* chunk, Mix_Music* music, double lengthSeconds);
    // An effect whose samples are read from `file` when first asked for (with the device open).
    AudioClip(std::string name, std::filesystem::path file, double lengthSeconds);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    double length() const { return length_; }
    // The samples, decoded now if they were waiting; null when there are none or no device is open.
    Mix_Chunk* chunk() const;
    // Whether the samples are in memory.
    bool holdsSamples() const { return chunk_ != nullptr; }
    Mix_Music* music() const { return music_; }

  private:
    std::string name_;
    Kind kind_;
    mutable Mix_Chunk* chunk_;
    mutable std::filesystem::path file_;  // samples still to decode; emptied once tried
    Mix_Music* music_;
    double length_;
};

}  // namespace engine
