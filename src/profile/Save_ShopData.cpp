/*
 * Turns the shop record into JSON and back, member by member. Apart from "specialEquipTime", a
 * name written in ToJson must be read under the same name in Read, so a renamed or added field
 * needs both methods changed. Limits on map keys are handed to the reader, while values are taken
 * over without a repair step.
 */
#include "profile/Save_ShopData.h"

#include "profile/RecordReader.h"
#include "profile/RecordWriter.h"

RecordValue Save_ShopData::ToJson() const {
    RecordValue j = RecordValue::object();
    j["chapterPack"] = RecordWriter::Value(chapterPack);
    j["dailyData"] = RecordWriter::Value(dailyData);
    j["buyIAP"] = RecordWriter::Value(buyIAP);
    j["dailyRefreshTime"] = RecordWriter::Date(dailyRefreshTime);
    j["ads_Box1_Time"] = RecordWriter::Date(ads_Box1_Time);
    j["ads_Box2_Time"] = RecordWriter::Date(ads_Box2_Time);
    j["ads_Gem_CoolTime"] = RecordWriter::Date(ads_Gem_CoolTime);
    j["specialEquipTime"] = nullptr;
    j["boxEliteCount"] = boxEliteCount;
    j["boxSpecialCount"] = boxSpecialCount;
    j["boxSpecial_EliteCount"] = boxSpecial_EliteCount;
    j["ads_Gold_Count"] = ads_Gold_Count;
    j["energy_buy_gem"] = energy_buy_gem;
    j["energy_buy_ads"] = energy_buy_ads;
    j["isFirstReward"] = isFirstReward;
    // Outer keys stay text and inner ones become decimal text, as in {"FREE": {"3": true}}.
    j["gemPassData"] = RecordWriter::Value(gemPassData);
    j["isGemPass_1"] = isGemPass_1;
    j["isGemPass_2"] = isGemPass_2;
    return j;
}

void Save_ShopData::Read(const RecordValue& j, RecordReader& r) {
    r.Map(j, "chapterPack", chapterPack);
    r.Map(j, "dailyData", dailyData, {1, 6});
    r.Map(j, "buyIAP", buyIAP);
    r.Date(j, "dailyRefreshTime", dailyRefreshTime);
    r.Date(j, "ads_Box1_Time", ads_Box1_Time);
    r.Date(j, "ads_Box2_Time", ads_Box2_Time);
    r.Date(j, "ads_Gem_CoolTime", ads_Gem_CoolTime);
    // The six counters get no range check in this method, unlike the wallet amounts in
    // Save_UserData.
    r.Int(j, "boxEliteCount", boxEliteCount);
    r.Int(j, "boxSpecialCount", boxSpecialCount);
    r.Int(j, "boxSpecial_EliteCount", boxSpecial_EliteCount);
    r.Int(j, "ads_Gold_Count", ads_Gold_Count);
    r.Int(j, "energy_buy_gem", energy_buy_gem);
    r.Int(j, "energy_buy_ads", energy_buy_ads);
    r.Bool(j, "isFirstReward", isFirstReward);
    // The pass names form no numeric range, so the keys are limited by a predicate; it compares
    // exactly, and "free" would not match.
    r.Map(j, "gemPassData", gemPassData, {.allowed = IsGemPassKey});
    r.Bool(j, "isGemPass_1", isGemPass_1);
    r.Bool(j, "isGemPass_2", isGemPass_2);
}
