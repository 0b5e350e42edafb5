/*
 * Plays chapter 1 with a bot on a seeded random generator, checking that a seed reproduces a
 * battle exactly and that a whole run logs no errors and leaves its records loadable. The same
 * seed feeds the engine's generator and the pilot. The fixture starts the game, the pilot plays
 * it, and a callback hashes the battle state as it goes so two games can be compared.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/GameScene.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "profile/Save_AchieveData.h"
#include "profile/Save_EquipData.h"
#include "profile/Save_GameTimeData.h"
#include "profile/Save_OfflineData.h"
#include "profile/Save_SevenMissionData.h"
#include "profile/Save_ShopData.h"
#include "profile/Save_SkillData.h"
#include "profile/Save_UserData.h"
#include "profile/Save_UserStageData.h"
#include "profile/SavedRecord.h"
#include "support/BattleStateHash.h"
#include "support/GameSceneFixture.h"
#include "support/RunPilot.h"

namespace {

constexpr int kMaxFrames = 60 * 60 * 40;

// Bot runs of chapter 1 from the first launch, the game's random generator seeded.
class SeededBotRunTest : public testing_support::GameSceneTest {
  protected:
    GameScene* Start(uint64_t seed) {
        // Seeding comes before the game starts, so random draws made during start-up follow the
        // seed too.
        engine::Random::Seed(seed);
        DrawOnlyScreenshots();
        return StartAccepted();
    }
    // Called in the middle of a test, between the framework's own SetUp and TearDown. Tearing down
    // first keeps those calls paired, and a second game never starts on top of the first.
    void Restart() {
        TearDown();
        drawsEveryFrame_ = true;
        SetUp();
    }
    // The battle's hash after each of the first `shots` shots.
    std::vector<uint64_t> ShotHashes(uint64_t seed, int shots) {
        std::vector<uint64_t> hashes;
        GameScene* game = Start(seed);
        if (!game) return hashes;
        testing_support::RunPilot pilot(*game, seed);
        pilot.maxShots = shots;
        // A non-fatal check, because fatal assertions need a void function and this one returns
        // the hashes. The caller's size check then stops the test if the vector is short.
        EXPECT_TRUE(pilot.PlayRun(kMaxFrames, [&] { hashes.push_back(testing_support::HashBattleState(*game)); }))
            << pilot.Failure();
        return hashes;
    }
};

TEST_F(SeededBotRunTest, TheSameSeedPlaysTheSameBattleShotForShot) {
    constexpr uint64_t kSeed = 20261227;
    constexpr int kShots = 24;
    const std::vector<uint64_t> first = ShotHashes(kSeed, kShots);
    ASSERT_EQ(first.size(), static_cast<size_t>(kShots));
    Restart();
    const std::vector<uint64_t> second = ShotHashes(kSeed, kShots);
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(second[i], first[i]) << "the runs part after shot " << i;
    Restart();
    EXPECT_NE(ShotHashes(kSeed + 1, kShots), first) << "the hash sees what the seed changes";
}

// One whole run to its result popup and into the next run. The soak script runs it under the sanitizers
// for many seeds (PEG_SOAK_SEED).
TEST_F(SeededBotRunTest, AWholeRunEndsAndLeavesEveryRecordReadable) {
    const char* env = std::getenv("PEG_SOAK_SEED");
    const uint64_t seed = env ? std::strtoull(env, nullptr, 10) : 7;
    SCOPED_TRACE("PEG_SOAK_SEED=" + std::to_string(seed));
    std::vector<std::string> errors;
    // Installed before Start so that errors logged during start-up count as well. Each message is
    // copied into a string, since the view may not outlive the call.
    auto previous = engine::SetLogSink([&](engine::LogLevel level, std::string_view msg) {
        if (level == engine::LogLevel::Error) errors.emplace_back(msg);
    });
    GameScene* game = Start(seed);
    ASSERT_NE(game, nullptr);
    testing_support::RunPilot pilot(*game, seed);
    EXPECT_TRUE(pilot.PlayRun(kMaxFrames)) << pilot.Failure();
    EXPECT_GT(pilot.shots, 0);
    engine::SetLogSink(previous);
    // The message is evaluated only on failure, so front() is not reached with an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Nothing the run wrote is set aside at the next load.
    auto load = [](auto record) { return SavedRecord::Load(record); };
    EXPECT_EQ(load(Save_UserData{}), RecordLoad::Loaded);
    for (RecordLoad l : {load(Save_GameTimeData{}), load(Save_OfflineData{}), load(Save_UserStageData{}),
                         load(Save_EquipData{}), load(Save_SkillData{}), load(Save_ShopData{}),
                         load(Save_SevenMissionData{}), load(Save_AchieveData{})})
        EXPECT_NE(l, RecordLoad::SetAside);
}

}  // namespace
