#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// The audio device and the clip cache. Works without a device (the dummy driver, or none at all): clips
// still load their lengths, sources still report what they play, and nothing is heard.
class Audio {
  public:
    // Opens the device; false (logged) when there is none, which is not an error for the game.
    static bool Open();
    static void Close();
    static bool deviceOpen();

    // Loads every WAV/OGG in `folder` keyed by file name without extension. Names beginning "bgm_" are music.
    static int LoadFolder(const std::filesystem::path& folder);
    // The same for every sound the resource store lists under `folder` ("Sounds"); a listed sound whose file
    // is missing is reported and skipped.
    static int LoadResourceFolder(std::string_view folder);
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
    static void Add(std::shared_ptr<AudioClip> clip);
    // The clip by name, or null (nothing logged: a missing clip simply plays nothing).
    static std::shared_ptr<AudioClip> Get(std::string_view name);
    static void ClearClips();

    // Mixer channels for effect sources, grown on demand.
    static int AllocateChannel();
    static void PauseAll(bool paused);

  private:
    static inline bool open_ = false;
    static inline int channels_ = 0;
};

}  // namespace engine
