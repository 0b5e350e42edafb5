#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

// One music track at a time and short effects over a small pool of sources (grown on demand to 10), with the
// player's two mute switches kept in the preference store. Creates its own object on first use.
class SoundManager : public engine::Component {
  public:
    static SoundManager* Instance();
    // The manager if it exists, without creating it.
    static SoundManager* GetInstanceOrigin() { return _instance.Get(); }

    static constexpr int kMaxSfxPlayers = 10;

    bool isBGMMute = false;
    bool isSFXMute = false;
    engine::AudioSource* bgmPlayer = nullptr;
    std::vector<engine::AudioSource*> sfxPlayers;
    const std::string soundKey_BGM = "Sound_BGM";
    const std::string soundKey_SFX = "Sound_SFX";

    void PlayBGM(const std::string& bgmName);
    void PlaySFXSound(const std::string& sfx, float volume = 0.6f, bool loop = false, float time = 0);
    void SetMuteBGM(bool mute);
    void SetMuteSFX(bool mute);
    bool IsMute_BGM() const { return isBGMMute; }
    bool IsMute_SFX() const { return isSFXMute; }

    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

  private:
    engine::AudioSource* TakeSfxPlayer();
    static inline engine::Ref<SoundManager> _instance;
};
