/*
 * Tests moving a profile as one bundle: ConvertSaveData packs the stored records into a JSON
 * object, and SetLoadData checks such a bundle, writes its records and restarts the game. Loading
 * is all or nothing: a refused bundle leaves committed and pending data as they were, while an
 * accepted one lands in a single commit, which is why tests raise expectedFlushes to 1. Dates are
 * adjusted on the way in: a clock ahead of the device is pulled back to now, and an offline start
 * later than the game clock is pulled back to that clock.
 */
#include "ProfileTestSupport.h"

namespace {

class SaveBundleTest : public ProfileTest {
  protected:
    void StoreFixtures() {
        // Goes straight into committed, so seeding adds no writes or flushes.
        for (auto& [key, text] : RecordFixtures()) store.committed[key] = text;
    }
};

TEST_F(SaveBundleTest, BundleRestoresByteIdenticalRecordsInOneCommit) {
    StoreFixtures();
    const auto original = store.Snapshot();
    const std::string bundle = user().ConvertSaveData();
    // rfind at position 0 tests for a prefix. Goods must open as an object and not as quoted text.
    EXPECT_EQ(bundle.rfind(R"({"Save_GoodsData":{"goods":{"2":27,)", 0), 0u) << "records nest as objects";

    // An empty store shows that the bundle alone rebuilds the records. With nothing to replace, no
    // backup record appears either.
    store = FakePreferenceStore();
    ASSERT_TRUE(user().SetLoadData(bundle));
    expectedFlushes = 1;
    EXPECT_EQ(store.committed, original) << "every record, byte for byte, committed together";
    EXPECT_EQ(events.restarts, 1);
}

TEST_F(SaveBundleTest, BundleHoldsOnlyStoredRecordsAndRestoresOnlyThose) {
    auto fixtures = RecordFixtures();
    // The indexes follow the line order of the fixture file, with goods first and equipment fifth,
    // so reordering that file breaks this test.
    store.committed["Save_GoodsData"] = fixtures[0].second;
    store.committed["Save_EquipData"] = fixtures[4].second;
    const std::string bundle = user().ConvertSaveData();

    store = FakePreferenceStore();
    store.committed["Save_SkillData"] = R"({"skillData_1":{"2":9},"skillData1_Count":9})";
    store.committed["Save_GoodsData"] = R"({"goods":{"1":5}})";
    ASSERT_TRUE(user().SetLoadData(bundle));
    expectedFlushes = 1;
    // Goods and equipment from the bundle, the untouched skills and the backup make four.
    EXPECT_EQ(store.committed.size(), 4u);
    // The backup holds records as quoted text and takes in the skills too, although the bundle
    // does not replace them. Equipment is absent because none was stored before.
    EXPECT_EQ(store.committed["Save_RestoreBackup"],
              R"({"Save_GoodsData":"{\"goods\":{\"1\":5}}","Save_SkillData":"{\"skillData_1\":{\"2\":9},\"skillData1_Count\":9}"})")
        << "the replaced records are kept, in the same commit";
    EXPECT_EQ(store.committed["Save_GoodsData"], fixtures[0].second);
    EXPECT_EQ(store.committed["Save_EquipData"], fixtures[4].second);
    EXPECT_EQ(store.committed["Save_SkillData"], R"({"skillData_1":{"2":9},"skillData1_Count":9})");
}

TEST_F(SaveBundleTest, OldRecordsGainTheirDefaultsInTheBundle) {
    store.committed["Save_SkillData"] = R"({"skillData_1":{"3":1},"legacy":true})";
    // The record is parsed and written anew, not copied: the unknown legacy field goes, and the
    // missing count appears as 0.
    EXPECT_EQ(user().ConvertSaveData(), R"({"Save_SkillData":{"skillData_1":{"3":1},"skillData1_Count":0}})");
}

TEST_F(SaveBundleTest, HostileBundleChangesNothingAndSaysSo) {
    const std::string goods = R"({"goods":{"1":5},"exp":0})";
    // This valid record comes first in most of the bundles, so a loader that wrote records as it
    // read them would leave it behind when a later one fails.
    const std::string good = R"("Save_SkillData":{"skillData_1":{"3":1},"skillData1_Count":1})";
    struct Case {
        const char* reason;
        std::string bundle;
    };
    // 4294967296 is 2 to the power 32, too large for a 32-bit level, while the longer goods number
    // does not fit 64 bits either. The last two rows test the limits on depth and size, with
    // 10,000 nested brackets and 10 << 20 = 10,485,760 letters.
    const Case cases[] = {
        {"not valid JSON", "{\"Save_GoodsData\":"},
        {"not an object", "[1,2,3]"},
        {"record: expected an object", "{" + good + R"(,"Save_GoodsData":"{\"exp\":1}"})"},
        {"exp: expected an integer", "{" + good + R"(,"Save_GoodsData":{"exp":"lots"}})"},
        {"goods: expected an integer",
         "{" + good + R"(,"Save_GoodsData":{"goods":{"1":99999999999999999999999}}})"},
        {"level: number out of range", "{" + good + R"(,"Save_GoodsData":{"level":4294967296}})"},
        // Unknown keys are ignored, but the nine are still checked whole.
        {"does not parse",
         "{" + good + R"(,"Save_Cheats":{"gems":1},"Save_ShopData":{"ads_Box1_Time":"x"}})"},
        {"none of its fields", "{" + good + R"(,"Save_GoodsData":{}})"},
        {"key 7 out of range", "{" + good + R"(,"Save_EquipData":{"equipData":{"7":null}}})"},
        {"does not parse", "{" + good + R"(,"Save_GameTimeData":{"gameTime":"soon"}})"},
        {"nested deeper than 8", "{" + good + R"(,"Save_ShopData":{"buyIAP":)" + std::string(10000, '[') +
                                     std::string(10000, ']') + "}}"},
        {"over the limit",
         "{" + good + R"(,"Save_ShopData":{"buyIAP":{"x":")" + std::string(10 << 20, 'a') + "\"}}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        store = FakePreferenceStore();
        store.committed["Save_GoodsData"] = goods;
        // Without this, an error from an earlier case could satisfy the log checks below.
        errors.clear();

        EXPECT_FALSE(user().SetLoadData(c.bundle));
        EXPECT_EQ(store.committed, (std::map<std::string, std::string>{{"Save_GoodsData", goods}}));
        // A staged write would still be saved by the frame loop's next commit, even after a
        // refusal.
        EXPECT_TRUE(store.pending.empty()) << "nothing staged either";
        EXPECT_TRUE(Logged("Cloud data refused")) << "the refusal is reported";
        EXPECT_TRUE(Logged(c.reason)) << (errors.empty() ? "" : errors.back());
        EXPECT_EQ(events.restarts, 0);
    }
}

TEST_F(SaveBundleTest, KeysOutsideTheNineRecordsAreIgnored) {
    const std::string skills = R"({"skillData_1":{"3":1},"skillData1_Count":1})";
    // Names must match exactly: Save_GoodsData_v2 is not taken for the goods record, and its text
    // value does not cause a refusal.
    const std::string bundle =
        R"({"Save_Cheats":{"gems":1},"Save_SkillData":)" + skills + R"(,"Save_GoodsData_v2":"{}","TERM":99})";
    ASSERT_TRUE(user().SetLoadData(bundle));
    expectedFlushes = 1;
    EXPECT_EQ(store.committed, (std::map<std::string, std::string>{{"Save_SkillData", skills}}));
    EXPECT_EQ(events.restarts, 1);
}

TEST_F(SaveBundleTest, ClockFromAheadOfThisDeviceIsBroughtBackToNow) {
    // Both times lie in March 2027, past the fixture's now of 18 December 2026. The energy timer
    // is not a date and keeps its 12.
    const std::string bundle =
        R"({"Save_GameTimeData":{"gameTime":"03/01/2027 10:00:00","energyTimer":12},)"
        R"("Save_OfflineData":{"offlineTime":"03/01/2027 09:00:00","isOfflineFastAds":false,"offlineFastCount":0}})";
    ASSERT_TRUE(user().SetLoadData(bundle));
    expectedFlushes = 1;
    EXPECT_EQ(store.committed["Save_GameTimeData"], R"({"gameTime":"12/18/2026 02:55:24","energyTimer":12})");
    EXPECT_EQ(store.committed["Save_OfflineData"],
              R"({"offlineTime":"12/18/2026 02:55:24","isOfflineFastAds":false,"offlineFastCount":0})");
}

TEST_F(SaveBundleTest, OfflineStartAfterTheGameClockIsBroughtBackToIt) {
    const std::string offline =
        R"("Save_OfflineData":{"offlineTime":"12/10/2026 08:00:00","isOfflineFastAds":false,"offlineFastCount":0})";
    struct Case {
        const char* name;
        std::string localClock, bundle, expected;
    };
    // The offline start is 10 December in all cases, before now, so just the game clock can move
    // it. A clock of the 9th pulls it back; with no clock in the bundle, the one stored on the
    // device counts; a clock of the 11th leaves it alone.
    const Case cases[] = {
        {"the bundle's clock", "",
         R"({"Save_GameTimeData":{"gameTime":"12/09/2026 07:00:00","energyTimer":0},)" + offline + "}",
         "12/09/2026 07:00:00"},
        {"this device's clock", R"({"gameTime":"12/01/2026 01:02:03","energyTimer":0})", "{" + offline + "}",
         "12/01/2026 01:02:03"},
        {"already before it", "", R"({"Save_GameTimeData":{"gameTime":"12/11/2026 00:00:00","energyTimer":0},)" +
                                      offline + "}",
         "12/10/2026 08:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store = FakePreferenceStore();
        if (!c.localClock.empty()) store.committed["Save_GameTimeData"] = c.localClock;
        ASSERT_TRUE(user().SetLoadData(c.bundle));
        EXPECT_EQ(store.committed["Save_OfflineData"], R"({"offlineTime":")" + c.expected +
                                                           R"(","isOfflineFastAds":false,"offlineFastCount":0})");
    }
    expectedFlushes = 1;  // the last case's store
}

}  // namespace
