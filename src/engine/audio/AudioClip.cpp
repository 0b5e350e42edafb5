/*
 * Owns a sound's mixer data: an effect built from a path is decoded on the first chunk call with
 * the device open, and the destructor frees whatever was loaded.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include "engine/Log.h"
#include "engine/audio/Audio.h"

namespace engine {

AudioClip::AudioClip(std::string name, Kind kind, Mix_Chunk* chunk, Mix_Music* music, double lengthSeconds)
    : name_(std::move(name)), kind_(kind), chunk_(chunk), music_(music), length_(lengthSeconds) {}

AudioClip::AudioClip(std::string name, std::filesystem::path file, double lengthSeconds)
    : name_(std::move(name)),
      kind_(Kind::Effect),
      chunk_(nullptr),
      file_(std::move(file)),
      music_(nullptr),
      length_(lengthSeconds) {}

Mix_Chunk* AudioClip::chunk() const {
    if (!chunk_ && !file_.empty() && Audio::deviceOpen()) {
        chunk_ = Mix_LoadWAV(file_.string().c_str());
        if (!chunk_) LogError("cannot load sound '" + file_.string() + "': " + Mix_GetError());
        // Cleared on failure too, so a bad file is tried and logged once. Without a device the
        // path stays for later.
        file_.clear();
    }
    return chunk_;
}

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
    if (music_) Mix_FreeMusic(music_);
}

}  // namespace engine
