/*
 * Keeps the mixer device and one cache of clips keyed by name, which both folder loaders fill
 * through Load and Add and which Get reads. Load picks between a clip that decodes later and one
 * whose data is opened at once, going by the name, the extension and the device. The open_ flag
 * guards decoding and playback calls, so the cache and the channel count work without a device.
 * Open has to come before loading for music and OGG files to get sound data, since they are not
 * retried later.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// Built on first use; std::less<> lets Get search with a string_view without making a string.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Clips() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    return clips;
}

// Length of a WAV from its header, so it is known without a device.
double WavLength(const std::filesystem::path& file) {
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &buf, &len)) return 0;
    SDL_FreeWAV(buf);
    // A frame is one sample per channel: 16-bit stereo gives 16 / 8 * 2 = 4 bytes, so 176400 bytes
    // at 44100 Hz last 1 second.
    int bytesPerFrame = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (bytesPerFrame <= 0 || spec.freq <= 0) return 0;
    return static_cast<double>(len) / bytesPerFrame / spec.freq;
}

}  // namespace

bool Audio::Open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogInfo(std::string("no audio: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        LogInfo(std::string("no audio device: ") + Mix_GetError());
        // Undoes the successful init above, so a failed Open leaves nothing to close.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Drops the mixer's default channels so that its count starts level with channels_.
    Mix_AllocateChannels(0);
    channels_ = 0;
    open_ = true;
    return true;
}

void Audio::Close() {
    // Runs while the device is still open, so playback halts before the cache lets go of its
    // samples.
    ClearClips();
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    channels_ = 0;
}

bool Audio::deviceOpen() {
    return open_;
}

std::shared_ptr<AudioClip> Audio::Load(const std::filesystem::path& file) {
    std::string name = file.stem().string();
    bool music = name.rfind("bgm_", 0) == 0;
    double length = file.extension() == ".wav" ? WavLength(file) : 0;
    // A WAV whose header reads is decoded when first played.
    if (!music && length > 0) return std::make_shared<AudioClip>(name, file, length);
    Mix_Chunk* chunk = nullptr;
    Mix_Music* mus = nullptr;
    if (open_) {
        if (music)
            mus = Mix_LoadMUS(file.string().c_str());
        else
            chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk && !mus) LogError("cannot load sound '" + file.string() + "': " + Mix_GetError());
        // Uses the format Open asks for, 44100 frames of two 2-byte samples: 352800 bytes give 2
        // seconds.
        if (chunk && length <= 0) length = static_cast<double>(chunk->alen) / (44100.0 * 2 * 2);
    } else if (length <= 0 && !std::filesystem::exists(file)) {
        // Without a device, null means a missing file of unknown length; an OGG that exists still
        // becomes a clip, with length 0.
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, music ? AudioClip::Kind::Music : AudioClip::Kind::Effect, chunk,
                                       mus, length);
}

int Audio::LoadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        LogErrorOnce("audio-folder:" + folder.string(), "no sound folder '" + folder.string() + "'");
        return 0;
    }
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(folder, ec)) {
        auto ext = e.path().extension();
        if (ext == ".wav" || ext == ".ogg") files.push_back(e.path());
    }
    // Directory order is unspecified. Sorted, "a.ogg" comes before "a.wav", so the WAV replaces it
    // in the cache, though both are counted.
    std::sort(files.begin(), files.end());
    int n = 0;
    for (auto& f : files)
        if (auto clip = Load(f)) {
            Add(clip);
            ++n;
        }
    return n;
}

int Audio::LoadResourceFolder(std::string_view folder) {
    int n = 0;
    for (const std::string& path : Resources::ListFolder(folder)) {
        std::filesystem::path file;
        std::error_code ec;
        for (const char* ext : {".wav", ".ogg"})
            if (auto f = Resources::FilePath(path, ext); std::filesystem::is_regular_file(f, ec)) {
                file = f;
                break;
            }
        if (file.empty()) {
            LogErrorOnce("sound-missing:" + path,
                         "sound '" + path + "' is missing from " + Resources::Root().string());
            continue;
        }
        if (auto clip = Load(file)) {
            Add(clip);
            ++n;
        }
    }
    return n;
}

void Audio::Add(std::shared_ptr<AudioClip> clip) {
    // Replaces a clip of the same name; sources holding the old one keep it alive.
    if (clip) Clips()[clip->name()] = std::move(clip);
}

std::shared_ptr<AudioClip> Audio::Get(std::string_view name) {
    auto it = Clips().find(name);
    return it == Clips().end() ? nullptr : it->second;
}

void Audio::ClearClips() {
    if (open_) {
        // Halt first, because dropping the last reference to a clip frees its data.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    Clips().clear();
}

int Audio::AllocateChannel() {
    // Numbers run 0, 1, 2 and are counted even without a device.
    int ch = channels_++;
    if (open_) Mix_AllocateChannels(channels_);
    return ch;
}

void Audio::PauseAll(bool paused) {
    if (!open_) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

}  // namespace engine
