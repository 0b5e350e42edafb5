/*
 * Tests audio sources against the engine clock, with or without a sound device. SetUp writes two
 * silent WAV files into a temporary folder, opens audio and loads the folder; TearDown closes
 * audio before deleting the files. Step moves the clock by fixed amounts, so the expected play
 * times follow from the clip lengths.
 */
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

// Writes a silent 16-bit mono WAV of the given length.
std::filesystem::path WriteWav(const std::filesystem::path& dir, const std::string& name, double seconds) {
    // One 16-bit sample per frame, so 0.5 s gives 22050 frames and 44100 bytes.
    const uint32_t rate = 44100, frames = static_cast<uint32_t>(seconds * rate), bytes = frames * 2;
    std::filesystem::create_directories(dir);
    auto path = dir / (name + ".wav");
    std::ofstream f(path, std::ios::binary);
    // Writes the value's own bytes, which gives the little-endian fields of WAV on a little-endian
    // machine.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // The comma operators keep the header fields in order. The RIFF size is 36 + bytes: the header
    // after that field plus the samples.
    f.write("RIFF", 4), u32(36 + bytes), f.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate),
        u32(rate * 2), u16(2), u16(16), f.write("data", 4), u32(bytes);
    std::vector<char> zeros(bytes);
    f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    return path;
}

class AudioTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("audio_test_" + std::to_string(::getpid()));
        WriteWav(dir_, "sfx_short", 0.5);
        WriteWav(dir_, "bgm_loop", 2.0);
        engine::Audio::Open();  // the dummy driver, or no device at all: both must behave the same
        ASSERT_EQ(engine::Audio::LoadFolder(dir_), 2);
    }
    void TearDown() override {
        engine::Audio::Close();
        std::filesystem::remove_all(dir_);
        EngineTest::TearDown();
    }
    std::filesystem::path dir_;
};

TEST_F(AudioTest, PlaysForTheClipLengthOnTheEngineClock) {
    auto* src = engine::GameObject::Create("s")->AddComponent<engine::AudioSource>();
    src->clip = engine::Audio::Get("sfx_short");
    ASSERT_TRUE(src->clip);
    EXPECT_NEAR(src->clip->length(), 0.5, 1e-3);
    src->Play();
    Step(15, 0.02);
    EXPECT_TRUE(src->isPlaying());
    // 15 * 0.02 = 0.3 s of a 0.5 s clip is a share of 0.6; the next 15 steps reach 0.6 s, past the
    // end.
    EXPECT_NEAR(src->playedShare(), 0.6, 0.01);
    Step(15, 0.02);
    EXPECT_FALSE(src->isPlaying());

    src->loop = true;
    src->Play();
    Step(60, 0.02);
    EXPECT_TRUE(src->isPlaying()) << "a looping clip never ends by itself";
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, AnEffectDecodesItsSamplesWhenFirstPlayed) {
    auto clip = engine::Audio::Get("sfx_short");
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->holdsSamples()) << "loaded but never played";
    auto* src = engine::GameObject::Create("s")->AddComponent<engine::AudioSource>();
    src->clip = clip;
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    // Compared with deviceOpen so the check holds on machines without a device, where nothing is
    // decoded though the source counts as playing.
    EXPECT_EQ(clip->holdsSamples(), engine::Audio::deviceOpen()) << "decoded for the device that plays it";
}

TEST_F(AudioTest, MissingClipPlaysNothingAndMusicIsItsOwnKind) {
    auto* src = engine::GameObject::Create("s")->AddComponent<engine::AudioSource>();
    src->clip = engine::Audio::Get("sfx_missing");
    src->Play();
    EXPECT_FALSE(src->isPlaying());
    auto music = engine::Audio::Get("bgm_loop");
    ASSERT_TRUE(music);
    EXPECT_EQ(music->kind(), engine::AudioClip::Kind::Music);
    EXPECT_EQ(engine::Audio::Get("sfx_short")->kind(), engine::AudioClip::Kind::Effect);
}

}  // namespace
