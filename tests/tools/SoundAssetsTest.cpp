// The committed sound clips, checked as the sound manager will load them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ToolHarness.h"

namespace {

namespace fs = std::filesystem;

// The two tests treat these groups differently: music has to loop, effects play once. The file
// name on disk is the entry plus ".wav".
const std::vector<std::string> kMusic = {"bgm_lobby", "bgm_ingame"};
const std::vector<std::string> kEffects = {"sfx_block",
                                           "sfx_ball_shoot",
                                           "sfx_skill_bigstone",
                                           "sfx_m_hit",
                                           "sfx_c_hit",
                                           "sfx_pin_touch",
                                           "sfx_pin_critical",
                                           "sfx_pin_refresh",
                                           "sfx_skill_bomb",
                                           "sfx_skill_healing",
                                           "sfx_skill_lightning",
                                           "sfx_skill_meteor_come",
                                           "sfx_skill_meteor_hit",
                                           "sfx_skill_select",
                                           "sfx_road_relic",
                                           "sfx_reward"};

fs::path SoundDir() {
    return tool_harness::AssetsDir() / "Sounds";
}

struct Clip {
    SDL_AudioSpec spec{};
    std::vector<std::int16_t> samples;
};

// Loads through SDL, as the game does; fails the test when SDL refuses the file.
Clip Load(const std::string& name) {
    // A refused file comes back as an empty clip with its failure already recorded, so callers
    // check for empty samples before they use them.
    Clip clip;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    const auto path = (SoundDir() / (name + ".wav")).string();
    if (SDL_LoadWAV(path.c_str(), &clip.spec, &buf, &len) == nullptr) {
        ADD_FAILURE() << name << ": " << SDL_GetError();
        return clip;
    }
    // The length counts bytes and a sample takes two. The division rounds down, so 5 bytes would
    // give 2 samples and a copy of 4 bytes, which stays inside both buffers.
    clip.samples.resize(len / 2);
    std::memcpy(clip.samples.data(), buf, clip.samples.size() * 2);
    // SDL allocated this buffer, so SDL has to free it; the samples are a separate copy by now.
    SDL_FreeWAV(buf);
    return clip;
}

double Seconds(const Clip& c) {
    return static_cast<double>(c.samples.size()) / 44100.0;
}

TEST(SoundAssets, EveryClipIsSixteenBitMonoAt44100) {
    std::vector<std::string> all = kMusic;
    all.insert(all.end(), kEffects.begin(), kEffects.end());
    for (const auto& name : all) {
        SCOPED_TRACE(name);
        const Clip c = Load(name);
        EXPECT_EQ(c.spec.freq, 44100);
        EXPECT_EQ(c.spec.channels, 1);
        EXPECT_EQ(c.spec.format, AUDIO_S16LSB);
        // ASSERT leaves the whole test, so the clips after an empty one are not checked in that
        // run.
        ASSERT_FALSE(c.samples.empty());
        int peak = 0;
        // Widened to int because the magnitude of -32768 does not fit in 16 bits.
        for (auto s : c.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000) << "clip is (nearly) silent";
        // The bound is exclusive, so a single sample at full scale, 32767 or -32768, fails the
        // clip.
        EXPECT_LT(peak, 32767) << "clip clips";
    }
}

TEST(SoundAssets, MusicLoopsJoinWithoutAClickAndEffectsStayShort) {
    for (const auto& name : kMusic) {
        SCOPED_TRACE(name);
        const Clip c = Load(name);
        ASSERT_FALSE(c.samples.empty());
        EXPECT_GE(Seconds(c), 8.0);
        EXPECT_LE(Seconds(c), 20.0);
        // The loop point joins the last sample to the first; a large step there is an audible click.
        const int step = std::abs(static_cast<int>(c.samples.back()) - static_cast<int>(c.samples.front()));
        // A last sample of 1500 and a first of -600 make a step of 2100, which fails.
        EXPECT_LT(step, 2000);
    }
    for (const auto& name : kEffects) {
        SCOPED_TRACE(name);
        const Clip c = Load(name);
        EXPECT_LE(Seconds(c), 2.0);
        // An empty clip passes the length check above as 0 seconds, and back() needs at least one
        // sample.
        ASSERT_FALSE(c.samples.empty());
        // One-shots end in silence so a cut-off at the end never clicks.
        EXPECT_LT(std::abs(static_cast<int>(c.samples.back())), 200);
    }
}

TEST(SoundAssets, StaysWithinSizeBudget) {
    std::uintmax_t total = 0;
    // Counts whatever lies directly in the folder, listed above or not; subfolders are not
    // entered.
    for (const auto& e : fs::directory_iterator(SoundDir())) total += e.file_size();
    EXPECT_LT(total, 6u * 1024 * 1024);
}

}  // namespace
