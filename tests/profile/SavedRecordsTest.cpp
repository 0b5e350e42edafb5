/*
 * Runs stored profile records through Load_AllData and compares what RewriteRecord then saves with
 * the expected JSON text, character for character. A case puts text straight into store.committed,
 * loads, looks at the quarantine entry and the log, and rewrites the record to expose what the
 * loaded profile holds. The tests go from intact records through an empty store and repairable
 * values to text that cannot be used as a record. The store, the UserData singleton, the clock now
 * and the errors list are shared state, so a loop over cases has to reset what it reuses before
 * each load.
 */
#include "ProfileTestSupport.h"

#include "profile/RecordJson.h"

namespace {

class SavedRecordsTest : public ProfileTest {
  protected:
    // Lets one test run many cases. Both halves are needed: a new store alone would leave the
    // previous case's values in the singleton, and a new singleton alone would load the previous
    // case's records. The errors list and the clock are not touched.
    void FreshProfile() {
        store = FakePreferenceStore();
        UserData::ResetInstance();
    }
};

TEST_F(SavedRecordsTest, EveryRecordLoadsAndSavesBackByteForByte) {
    auto fixtures = RecordFixtures();
    // Stops the test if a record is added to or removed from the fixtures without this test being
    // looked at; a later test also relies on their order.
    ASSERT_EQ(fixtures.size(), 9u);
    for (auto& [key, text] : fixtures) store.committed[key] = text;
    now = At(2026, 12, 18, 2, 55, 24);  // the stored game clock, so writing it moves nothing

    user().Load_AllData();
    // The fixtures went into committed directly, so anything found in pending can only have been
    // put there by the load itself.
    EXPECT_TRUE(store.pending.empty()) << "loading stored records writes nothing";
    for (auto& [key, text] : fixtures) {
        // Loading writes nothing here, so the rewrite is what proves the round trip: the text now
        // comes from the profile's members and must match the fixture down to key order and number
        // format.
        RewriteRecord(user(), key);
        EXPECT_EQ(store.Text(key), text) << key;
    }

    // Spot checks that values reached the profile's getters. The gold amounts of 9 and 15 billion
    // do not fit in 32 bits, so a narrower type anywhere on the path would show here.
    EXPECT_EQ(user().GetGoods(E_GOODS::GOLD), 9'000'000'000);
    EXPECT_EQ(user().EquipData().GetEquip(E_EQUIP_ORDER::CAP), nullptr) << "an emptied slot reads back empty";
    EXPECT_EQ(user().EquipData().GetEquipList().size(), 1u);
    EXPECT_EQ(user().AchieveData().GetAchieveValue(E_ACHIEVE::GET_GOLD), 15'000'000'000);
    EXPECT_EQ(user().SkillData().GetSkillData_1(1), 4);
    // A ball is stored with just its idx and level, so its count starts from 0 after a load.
    for (auto& ball : user().StageData().GetList_Ball()) EXPECT_EQ(ball->Count(), 0);
    EXPECT_FALSE(user().IsFirstGame());
}

// With an empty store the load itself writes two records: the wallet with its starting 30 and 1,
// and the offline record stamped with the current clock. The remaining seven stay absent until
// something saves them.
TEST_F(SavedRecordsTest, FreshDeviceGetsTheFirstStartWalletAndOfflineClock) {
    user().Load_AllData();

    EXPECT_EQ(store.Text("Save_GoodsData"),
              R"({"goods":{"2":30,"3":1},"exp":0,"level":1,"selectChapter":1,"maxChapter":0,)"
              R"("isRemoveAds":false,"isBoostAds":false,"isReview":false})");
    EXPECT_EQ(store.Text("Save_OfflineData"),
              R"({"offlineTime":"12/18/2026 02:55:24","isOfflineFastAds":false,"offlineFastCount":0})");
    for (const char* key : {"Save_GameTimeData", "Save_StageData", "Save_EquipData", "Save_SkillData",
                            "Save_ShopData", "Save_SevenMissionData", "Save_AchieveData"})
        EXPECT_FALSE(store.Text(key)) << key << " is not written at first start";
    EXPECT_TRUE(user().IsFirstGame());
    EXPECT_EQ(user().GetGoods(E_GOODS::ENERGY), 30);
    EXPECT_EQ(user().GetGoods(E_GOODS::SILVER_KEY), 1);
    EXPECT_EQ(user().GetGameTime(), now);
}

// A first start is judged by the whole store, not by the wallet alone. With an offline record
// present, a missing or unparsable wallet must not hand out the 30 energy again, so energy reads
// 0.
TEST_F(SavedRecordsTest, LostOrDamagedWalletBesideOtherRecordsIsNoFirstStart) {
    // An empty optional stands for no wallet record at all, which differs from a wallet whose text
    // is broken; both must end the same way.
    for (std::optional<std::string> wallet :
         {std::optional<std::string>(), std::optional<std::string>("{oops")}) {
        SCOPED_TRACE(wallet.value_or("<missing>"));
        FreshProfile();
        store.committed["Save_OfflineData"] = R"({"offlineTime":"12/17/2026 23:10:05"})";
        if (wallet) store.committed["Save_GoodsData"] = *wallet;
        user().Load_AllData();
        EXPECT_FALSE(user().IsFirstGame());
        EXPECT_EQ(user().GetGoods(E_GOODS::ENERGY), 0) << "no replayed first-start grants";
    }
}

// These values are well formed but break a rule of the profile, or use an older or looser form.
// The load corrects them in memory, and the corrected form reaches the store with the next save of
// that record.
TEST_F(SavedRecordsTest, LoadMendsWhatItCanWithoutSettingTheRecordAside) {
    struct Case {
        const char* key;
        const char* stored;
        const char* rewritten;
    };
    // Example for the first pair: seven high-level marks exceed six, so the list becomes six zeros
    // instead of being cut to 1 to 6, and the twelve high-grade marks are reset likewise. Two
    // marks 4,4 are padded to 4,4,0,0,0,0.
    const Case cases[] = {
        // Marks longer than six are reset, six stay, shorter ones are padded.
        {"Save_EquipData", R"({"list_HighLevel":[1,2,3,4,5,6,7],"list_HighGrade":[0,0,0,0,0,0,1,2,3,0,0,0]})",
         R"({"scrollData":{},"equipData":{},"list_InvenData":[],"list_HighLevel":[0,0,0,0,0,0],"list_HighGrade":[0,0,0,0,0,0]})"},
        {"Save_EquipData", R"({"list_HighLevel":[1,2,3,4,5,6],"list_HighGrade":[4,4]})",
         R"({"scrollData":{},"equipData":{},"list_InvenData":[],"list_HighLevel":[1,2,3,4,5,6],"list_HighGrade":[4,4,0,0,0,0]})"},
        // Equipped flags follow where the item sits; empty inventory entries are dropped.
        {"Save_EquipData",
         R"({"equipData":{"2":{"idx":1,"level":1,"grade":1,"isEquip":false}},"list_InvenData":[null,{"idx":2,"level":1,"grade":1,"isEquip":true}]})",
         R"({"scrollData":{},"equipData":{"2":{"idx":1,"level":1,"grade":1,"isEquip":true}},"list_InvenData":[{"idx":2,"level":1,"grade":1,"isEquip":false}],"list_HighLevel":[0,0,0,0,0,0],"list_HighGrade":[0,0,0,0,0,0]})"},
        // Wallet amounts within [0, 9e15], level at least 1.
        {"Save_GoodsData", R"({"goods":{"1":-5,"0":10000000000000000},"level":0})",
         R"({"goods":{"1":0,"0":9000000000000000},"exp":0,"level":1,"selectChapter":1,"maxChapter":0,"isRemoveAds":false,"isBoostAds":false,"isReview":false})"},
        // A null collection reads as empty; undeclared keys are ignored; missing fields take defaults.
        {"Save_GoodsData", R"({"goods":null,"exp":5,"future":{"x":[1]}})",
         R"({"goods":{},"exp":5,"level":1,"selectChapter":1,"maxChapter":0,"isRemoveAds":false,"isBoostAds":false,"isReview":false})"},
        // Dates in the forms older builds may have written; a negative timer.
        {"Save_GameTimeData", R"({"gameTime":"2026-12-18T02:55:24","energyTimer":-4})",
         R"({"gameTime":"12/18/2026 02:55:24","energyTimer":0})"},
        {"Save_GameTimeData", R"({"gameTime":"12/18/2026 2:55:24 AM","energyTimer":5})",
         R"({"gameTime":"12/18/2026 02:55:24","energyTimer":5})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        FreshProfile();
        store.committed[c.key] = c.stored;
        user().Load_AllData();
        // Checked before the rewrite, while the store still shows what the load alone did to the
        // record.
        EXPECT_FALSE(store.Text(std::string("Quarantine_") + c.key));
        RewriteRecord(user(), c.key);
        EXPECT_EQ(store.Text(c.key), c.rewritten);
    }
}

// Damage is contained at the smallest level that can be replaced: a field falls back to its
// default, a map or list loses just the bad entry, and an object inside a map keeps its good
// fields, as the item with level "high" does with level 0.
TEST_F(SavedRecordsTest, OneBadValueIsReadAsItsDefaultAndTheRestOfTheRecordKept) {
    struct Case {
        const char* key;
        const char* stored;
        // A case may hold several bad values, but one message is looked for. The goods map with
        // "01", "7" and a text amount is checked by its "key 7" message alone.
        const char* fault;  // named in the log
        const char* rewritten;
    };
    // Level 99999999999 does not fit the field and becomes 1, while maxChapter 3 beside it
    // survives. The two date cases differ: unparsable text gives 01/01/0001, whereas the number 17
    // leaves offlineTime unset, and it then takes the current clock as on a first start.
    const Case cases[] = {
        // Wrong types and numbers out of range take the field's default.
        {"Save_GoodsData", R"({"goods":{"2":30},"exp":"abc","level":4})", "exp: expected an integer",
         R"({"goods":{"2":30},"exp":0,"level":4,"selectChapter":1,"maxChapter":0,"isRemoveAds":false,"isBoostAds":false,"isReview":false})"},
        {"Save_GoodsData", R"({"exp":1.5,"level":99999999999,"isReview":1,"maxChapter":3})", "isReview",
         R"({"goods":{},"exp":0,"level":1,"selectChapter":1,"maxChapter":3,"isRemoveAds":false,"isBoostAds":false,"isReview":false})"},
        {"Save_EquipData", R"({"scrollData":{"1":4},"list_InvenData":{"idx":1}})", "expected a list",
         R"({"scrollData":{"1":4},"equipData":{},"list_InvenData":[],"list_HighLevel":[0,0,0,0,0,0],"list_HighGrade":[0,0,0,0,0,0]})"},
        // A bad entry of a map or list is dropped, the others stay.
        {"Save_GoodsData", R"({"goods":{"01":5,"7":5,"2":30,"1":"x"},"exp":2})", "key 7 out of range",
         R"({"goods":{"2":30},"exp":2,"level":1,"selectChapter":1,"maxChapter":0,"isRemoveAds":false,"isBoostAds":false,"isReview":false})"},
        {"Save_EquipData",
         R"({"equipData":{"9":null,"1":{"idx":7,"level":"high","grade":2,"isEquip":true}}})",
         "key 9 out of range",
         R"({"scrollData":{},"equipData":{"1":{"idx":7,"level":0,"grade":2,"isEquip":true}},"list_InvenData":[],"list_HighLevel":[0,0,0,0,0,0],"list_HighGrade":[0,0,0,0,0,0]})"},
        {"Save_SkillData", R"({"skillData_1":{"3":"x","1":4},"skillData1_Count":"many"})",
         "expected an integer", R"({"skillData_1":{"1":4},"skillData1_Count":0})"},
        {"Save_StageData",
         R"({"chapter":2,"stage":204,"list_Ball":[1,{"idx":5,"level":2}],"list_Relic":[101,"x"]})",
         "expected an object",
         R"({"chapter":2,"stage":204,"reward_Exp":0,"reward_Gold":0,"hp":0,"maxHp":0,"atk":0,"isRevive":false,"isEquipRevive":false,"isFirstGame":false,"list_Ball":[{"idx":5,"level":2}],"list_Relic":[101]})"},
        {"Save_AchieveData", R"({"achieveData":{"9":{"level":1,"value":1},"2":{"level":1,"value":8}}})",
         "out of range", R"({"achieveData":{"2":{"level":1,"value":8}}})"},
        // A date that does not parse is the minimum date (never set); a date of the wrong type is unset.
        {"Save_SevenMissionData",
         R"({"point":40,"pointRewardData":{"1":true},"startDate":"the first of may"})", "does not parse",
         R"({"point":40,"questData":{},"questRewardData":{},"pointRewardData":{"1":true},"startDate":"01/01/0001 00:00:00"})"},
        {"Save_OfflineData", R"({"offlineTime":17,"isOfflineFastAds":true,"offlineFastCount":2})",
         "expected a date text",
         R"({"offlineTime":"12/18/2026 02:55:24","isOfflineFastAds":true,"offlineFastCount":2})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        FreshProfile();
        store.committed[c.key] = c.stored;
        // FreshProfile leaves the messages of earlier cases in place, and one of those could
        // satisfy the check for this case.
        errors.clear();
        user().Load_AllData();
        EXPECT_FALSE(store.Text(std::string("Quarantine_") + c.key)) << "the record is not set aside";
        EXPECT_TRUE(Logged(c.fault)) << "the bad value is reported";
        RewriteRecord(user(), c.key);
        EXPECT_EQ(store.Text(c.key), c.rewritten);
    }
}

// When the text as a whole is no usable record, it moves to a quarantine key with its reason, the
// record key is cleared and the profile runs on defaults. Field names are matched by case, so
// "Chapter" and "Stage" count as none of the stage record's fields.
TEST_F(SavedRecordsTest, MalformedRecordIsSetAsideAndItsDefaultsUsed) {
    struct Case {
        const char* key;
        const char* stored;
        const char* reason;
    };
    const Case cases[] = {
        {"Save_GoodsData", "{\"goods\":{\"2\":30", "not valid JSON"},
        {"Save_GoodsData", "[1,2]", "expected an object"},
        {"Save_ShopData", "\"Save_ShopData\"", "expected an object"},
        // An object that holds none of the record's fields would read as defaults over the real record.
        {"Save_GoodsData", "{}", "none of its fields"},
        {"Save_ShopData", R"({"ads":1,"Box1":"12/18/2026 04:00:00"})", "none of its fields"},
        {"Save_StageData", R"({"Chapter":2,"Stage":204})", "none of its fields"},
        {"Save_AchieveData", "{}", "none of its fields"},
    };
    const auto fixtures = RecordFixtures();
    // Index 5 must be the skill record, since this text is stored under Save_SkillData below.
    // Reordering the fixtures would break this.
    const std::string skills = fixtures[5].second;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        FreshProfile();
        // The expected defaults are taken from an untouched profile instead of being spelled out.
        // This rewrite leaves a record in the store, hence the second FreshProfile before the
        // damaged text goes in.
        RewriteRecord(user(), c.key);
        const std::string defaults = *store.Text(c.key);
        FreshProfile();
        store.committed[c.key] = c.stored;
        // An intact neighbour serves two checks: it must come through unchanged, and its presence
        // keeps the load from counting as a first start.
        store.committed["Save_SkillData"] = skills;
        errors.clear();

        user().Load_AllData();

        auto kept = store.Text(std::string("Quarantine_") + c.key);
        // The quarantine text is dereferenced next, so a missing one has to end the test here.
        ASSERT_TRUE(kept);
        std::string unused;
        auto list = RecordJson::Parse(*kept, unused);
        ASSERT_TRUE(list && list->is_array() && list->size() == 1u) << *kept;
        const auto& entry = (*list)[0];
        EXPECT_EQ(entry["text"], c.stored);
        // A substring search, because the stored reason may carry more detail than the case names.
        EXPECT_NE(entry["reason"].get<std::string>().find(c.reason), std::string::npos) << entry["reason"];
        EXPECT_TRUE(Logged("set aside")) << "the fault is reported";
        EXPECT_FALSE(store.Text(c.key)) << "the bad text no longer stands as the record";
        EXPECT_EQ(store.Text("Save_SkillData"), skills) << "other records are untouched";
        EXPECT_FALSE(user().IsFirstGame());
        RewriteRecord(user(), c.key);
        EXPECT_EQ(store.Text(c.key), defaults);
    }
}

TEST_F(SavedRecordsTest, EverySetAsideIsKeptByteForByteWithItsTimeAndReasonUpToALimit) {
    // Seven damaged texts in a row, one of them not valid UTF-8; the five newest are kept, oldest first.
    std::vector<std::string> texts;
    // Each text lacks its closing brace, so none parses, and the digit tells them apart.
    for (int i = 0; i < 7; ++i) texts.push_back("{\"goods\":" + std::to_string(i));
    texts[5] = "{\"goods";
    texts[5] += "\xff\xfe\x80";
    // The zero byte is appended as a char because a string literal would end at it. It proves that
    // the text is kept by length and not cut at the first zero.
    texts[5] += '\0';
    texts[5] += "\":\xc3";
    for (int i = 0; i < 7; ++i) {
        // Only the singleton is renewed. The store has to live through all seven rounds, since the
        // quarantine list grows in it.
        UserData::ResetInstance();
        now = At(2026, 12, 18, 3, i, 0);
        store.SetString("Save_GoodsData", texts[i]);
        user().Load_AllData();
    }

    std::string unused;
    auto list = RecordJson::Parse(*store.Text("Quarantine_Save_GoodsData"), unused);
    ASSERT_TRUE(list && list->is_array());
    ASSERT_EQ(list->size(), 5u);
    // Seven texts with a limit of five drop the two oldest, so entry i belongs to text i + 2 and
    // to minute i + 2.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const auto& entry = (*list)[i];
        EXPECT_EQ(entry["at"], At(2026, 12, 18, 3, i + 2, 0).ToText());
        EXPECT_EQ(entry["reason"], "not valid JSON");
        std::string original;
        if (entry.contains("hex")) {
            const std::string hex = entry["hex"];
            // Two hex digits make one byte: "ff" is parsed as 255 and cast back to the single byte
            // 0xff.
            for (size_t b = 0; b + 1 < hex.size(); b += 2)
                original += static_cast<char>(std::stoi(hex.substr(b, 2), nullptr, 16));
        } else {
            original = entry["text"];
        }
        EXPECT_EQ(original, texts[i + 2]);
    }
    // Entry 3 is text 5, the one with the broken bytes. JSON text must be valid Unicode, so such
    // content cannot go into the "text" field unchanged.
    EXPECT_TRUE((*list)[3].contains("hex")) << "the text that is not UTF-8 is kept as its bytes";
}

}  // namespace
