#include "profile/Save_ShopData.h"

#include "profile/RecordReader.h"
#include "profile/RecordWriter.h"

namespace {

bool ReadBoolMap(const RecordValue& m, std::string_view where, RecordReader& r, OrderedMap<int, bool>& out) {
    for (const auto& [k, v] : m.items()) {
        int key = 0;
        bool flag = false;
        if (!r.IntKey(k, where, key) || !r.AsBool(v, where, flag)) return false;
        out.Set(key, flag);
    }
    return true;
}

}  // namespace

RecordValue Save_ShopData::ToJson() const {
    RecordValue j = RecordValue::object();
    j["chapterPack"] = RecordWriter::Map(chapterPack);
    j["dailyData"] = RecordWriter::Map(dailyData, [](const ShopDailyData& d) { return d.ToJson(); });
    j["buyIAP"] = RecordWriter::Map(buyIAP);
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
    j["gemPassData"] = RecordWriter::Map(
        gemPassData, [](const OrderedMap<int, bool>& levels) { return RecordWriter::Map(levels); });
    j["isGemPass_1"] = isGemPass_1;
    j["isGemPass_2"] = isGemPass_2;
    return j;
}

void Save_ShopData::Read(const RecordValue& j, RecordReader& r) {
    if (const RecordValue* m = r.ObjectField(j, "chapterPack");
        m && !ReadBoolMap(*m, "chapterPack", r, chapterPack))
        return;
    if (const RecordValue* m = r.ObjectField(j, "dailyData")) {
        for (const auto& [k, v] : m->items()) {
            int slot = 0;
            if (!r.IntKey(k, "dailyData", slot, 1, 6)) return;
            if (v.is_null()) {
                r.Repaired("empty daily slot " + k + " dropped");
                continue;
            }
            ShopDailyData d;
            if (!d.Read(v, r)) return;
            dailyData.Set(slot, d);
        }
    }
    if (const RecordValue* m = r.ObjectField(j, "buyIAP")) {
        for (const auto& [k, v] : m->items()) {
            int count = 0;
            if (!r.AsInt(v, "buyIAP", count)) return;
            buyIAP.Set(k, count);
        }
    }
    r.Date(j, "dailyRefreshTime", dailyRefreshTime);
    r.Date(j, "ads_Box1_Time", ads_Box1_Time);
    r.Date(j, "ads_Box2_Time", ads_Box2_Time);
    r.Date(j, "ads_Gem_CoolTime", ads_Gem_CoolTime);
    r.Int(j, "boxEliteCount", boxEliteCount);
    r.Int(j, "boxSpecialCount", boxSpecialCount);
    r.Int(j, "boxSpecial_EliteCount", boxSpecial_EliteCount);
    r.Int(j, "ads_Gold_Count", ads_Gold_Count);
    r.Int(j, "energy_buy_gem", energy_buy_gem);
    r.Int(j, "energy_buy_ads", energy_buy_ads);
    r.Bool(j, "isFirstReward", isFirstReward);
    if (const RecordValue* m = r.ObjectField(j, "gemPassData")) {
        for (const auto& [k, v] : m->items()) {
            if (!IsGemPassKey(k)) {
                r.Fail("gemPassData", "unknown key \"" + k + "\"");
                return;
            }
            if (!r.IsObject(v, "gemPassData")) return;
            if (!ReadBoolMap(v, "gemPassData", r, gemPassData[k])) return;
        }
    }
    r.Bool(j, "isGemPass_1", isGemPass_1);
    r.Bool(j, "isGemPass_2", isGemPass_2);
}
