#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

namespace engine {

AudioClip::AudioClip(std::string name, Kind kind, Mix_Chunk* chunk, Mix_Music* music, double lengthSeconds)
    : name_(std::move(name)), kind_(kind), chunk_(chunk), music_(music), length_(lengthSeconds) {}

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
    if (music_) Mix_FreeMusic(music_);
}

}  // namespace engine
