/*
 * Plays effects and music through the shared SoundManager, using clips that have a length but no
 * sound data, and checks which audio source is taken and how muting acts. Time moves only when a
 * test steps it, so the played share of a clip can be worked out exactly. The mute flags go to an
 * in-memory preference store, which outlives a runtime reset within a test but not the test
 * itself.
 */
#include <memory>

#include "core/SoundManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "support/EngineFixture.h"

namespace {

class SoundManagerTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        // Clips without a device: only their lengths matter to which source is taken.
        for (auto [name, len] : {std::pair{"sfx_a", 1.0}, {"sfx_b", 2.0}, {"bgm_lobby", 10.0}})
            engine::Audio::Add(std::make_shared<engine::AudioClip>(
                name, name[0] == 'b' ? engine::AudioClip::Kind::Music : engine::AudioClip::Kind::Effect,
                nullptr, nullptr, len));
    }
    void TearDown() override {
        engine::Audio::ClearClips();
        EngineTest::TearDown();
        engine::Prefs::Install(nullptr);
    }
};

TEST_F(SoundManagerTest, PoolGrowsToTenThenReclaimsTheFurthestAlong) {
    SoundManager* sm = SoundManager::Instance();
    EXPECT_EQ(SoundManager::Instance(), sm) << "one manager";
    for (int i = 0; i < 10; ++i) {
        sm->PlaySFXSound(i == 3 ? "sfx_a" : "sfx_b", 0.6f, false, 0);
        // After the loop source i has played (10 - i) x 0.05 s: source 3 is 0.35 s into 1 s, or 35
        // %, while source 0 is 0.5 s into 2 s, or 25 %.
        Step(1, 0.05);
    }
    ASSERT_EQ(sm->sfxPlayers.size(), 10u);
    // Source 3 plays a 1 s clip started 0.35 s ago: the largest share, though source 0 is older.
    engine::AudioSource* third = sm->sfxPlayers[3];
    sm->PlaySFXSound("sfx_a", 0.6f, false, 0);
    EXPECT_EQ(sm->sfxPlayers.size(), 10u) << "never more than ten";
    EXPECT_NEAR(third->playedShare(), 0.0, 1e-9) << "the eleventh restarted the reclaimed source";

    // 60 x 0.05 s = 3 s, longer than the 2 s of sfx_b.
    Step(60, 0.05);  // everything finished
    sm->PlaySFXSound("sfx_a", 0.6f, false, 0);
    EXPECT_TRUE(sm->sfxPlayers[0]->isPlaying()) << "the first free source is reused";
}

TEST_F(SoundManagerTest, MuteFlagsPersistAndSilence) {
    SoundManager* sm = SoundManager::Instance();
    EXPECT_FALSE(sm->IsMute_BGM());
    sm->PlayBGM("bgm_lobby");
    EXPECT_FLOAT_EQ(sm->bgmPlayer->volume(), 0.6f);
    sm->SetMuteBGM(true);
    EXPECT_EQ(engine::Prefs::GetInt("Sound_BGM"), 1);
    EXPECT_FLOAT_EQ(sm->bgmPlayer->volume(), 0.0f);
    EXPECT_TRUE(sm->bgmPlayer->isPlaying()) << "muted music keeps playing at 0";
    sm->SetMuteBGM(false);
    EXPECT_FLOAT_EQ(sm->bgmPlayer->volume(), 0.3f);

    sm->PlaySFXSound("sfx_b");
    sm->SetMuteSFX(true);
    EXPECT_FALSE(sm->sfxPlayers[0]->isPlaying()) << "muting stops every effect";
    size_t pool = sm->sfxPlayers.size();
    sm->PlaySFXSound("sfx_b");
    EXPECT_EQ(sm->sfxPlayers.size(), pool) << "muted: no source taken";

    // A new manager (a restart) reads the stored flags.
    engine::Runtime::Reset();
    // The preference store is installed apart from the runtime, so the reset leaves it in place.
    // The old manager went with the reset, and sm is not to be used from here on.
    SoundManager* again = SoundManager::Instance();
    EXPECT_FALSE(again->IsMute_BGM());
    EXPECT_TRUE(again->IsMute_SFX());
}

}  // namespace
