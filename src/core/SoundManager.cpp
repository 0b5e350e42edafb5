/*
 * Plays one music track and a limited pool of overlapping effects from sources on a single object
 * that survives scene loads. Instance builds that object and reads the saved mute flags. Muted
 * music keeps running at volume zero, while a muted effect is not started at all.
 */
#include "core/SoundManager.h"

#include "core/GameResources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"

SoundManager* SoundManager::Instance() {
    if (SoundManager* s = _instance.Get()) return s;
    engine::GameObject* go = engine::GameObject::Create("SoundManager");
    // Music and mute flags carry across scene loads (the editor and showcase scenes use sound too).
    engine::Scene::DontDestroyOnLoad(go);
    auto* s = go->AddComponent<SoundManager>();
    _instance = s;
    s->bgmPlayer = go->AddComponent<engine::AudioSource>();
    // With nothing saved the default 0 applies, which means not muted.
    s->isBGMMute = engine::Prefs::GetInt(s->soundKey_BGM, 0) != 0;
    s->isSFXMute = engine::Prefs::GetInt(s->soundKey_SFX, 0) != 0;
    return s;
}

void SoundManager::PlayBGM(const std::string& bgmName) {
    bgmPlayer->clip = GameResources::GetAudio(bgmName);
    bgmPlayer->SetVolume(isBGMMute ? 0.0f : 0.6f);
    bgmPlayer->loop = true;
    bgmPlayer->Play(0);
}

// Prefers an idle source, then adds one while the pool has room, and only then takes over a busy
// one. With shares 0.2, looping and 0.7, the third is taken.
engine::AudioSource* SoundManager::TakeSfxPlayer() {
    for (auto* p : sfxPlayers)
        if (!p->isPlaying()) return p;
    if (static_cast<int>(sfxPlayers.size()) < kMaxSfxPlayers) {
        sfxPlayers.push_back(gameObject()->AddComponent<engine::AudioSource>());
        return sfxPlayers.back();
    }
    // All busy: the non-looping source furthest through its clip (earlier on ties); the second if all loop.
    engine::AudioSource* best = nullptr;
    // Below any real share, so a source that has only just started at 0 can still be chosen.
    double bestShare = -1;
    for (auto* p : sfxPlayers) {
        if (p->loop) continue;
        double share = p->playedShare();
        if (share > bestShare) {
            bestShare = share;
            best = p;
        }
    }
    // Reached only with a full pool, so index 1 needs kMaxSfxPlayers to be at least 2.
    return best ? best : sfxPlayers[1];
}

void SoundManager::PlaySFXSound(const std::string& sfx, float volume, bool loop, float time) {
    // A looping effect requested while muted is dropped, and unmuting does not bring it back.
    if (isSFXMute) return;
    engine::AudioSource* p = TakeSfxPlayer();
    p->clip = GameResources::GetAudio(sfx);
    p->SetVolume(volume);
    p->loop = loop;
    p->Play(time);
}

void SoundManager::SetMuteBGM(bool mute) {
    engine::Prefs::SetInt(soundKey_BGM, mute ? 1 : 0);
    bgmPlayer->SetVolume(mute ? 0.0f : 0.3f);
    isBGMMute = mute;
}

void SoundManager::SetMuteSFX(bool mute) {
    engine::Prefs::SetInt(soundKey_SFX, mute ? 1 : 0);
    isSFXMute = mute;
    if (mute)
        for (auto* p : sfxPlayers) p->Stop();
}

void SoundManager::OnApplicationPause(bool paused) {
    engine::Audio::PauseAll(paused);
}

void SoundManager::OnDestroy() {
    // Cleared only by the registered manager, so destroying another one leaves the current
    // instance in place.
    if (_instance.Get() == this) _instance.Reset();
}
