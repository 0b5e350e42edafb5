#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "profile/OrderedMap.h"
#include "profile/RecordJson.h"
#include "profile/ShopDailyData.h"
#include "profile/WallTime.h"

class RecordReader;

// Daily shop, ad cool-downs, daily counters, box countdowns, gem-pass claims and pack flags.
struct Save_ShopData {
    static constexpr std::string_view Key = "Save_ShopData";

    OrderedMap<int, bool> chapterPack;
    OrderedMap<int, ShopDailyData> dailyData;  // slot 1-6
    OrderedMap<std::string, int> buyIAP;
    std::optional<WallTime> dailyRefreshTime;
    std::optional<WallTime> ads_Box1_Time;
    std::optional<WallTime> ads_Box2_Time;
    std::optional<WallTime> ads_Gem_CoolTime;
    // "specialEquipTime" is always written as null and never read.
    int boxEliteCount = 10;
    int boxSpecialCount = 50;
    int boxSpecial_EliteCount = 10;
    int ads_Gold_Count = 0;
    int energy_buy_gem = 3;
    int energy_buy_ads = 3;
    bool isFirstReward = false;
    OrderedMap<std::string, OrderedMap<int, bool>> gemPassData;  // "FREE", "GEM_PASS_1", "GEM_PASS_2"
    bool isGemPass_1 = false;
    bool isGemPass_2 = false;

    static bool IsGemPassKey(std::string_view key) {
        return key == "FREE" || key == "GEM_PASS_1" || key == "GEM_PASS_2";
    }

    RecordValue ToJson() const;
    void Read(const RecordValue& j, RecordReader& r);
};
