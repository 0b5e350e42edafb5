#pragma once

#include <map>
#include <string>
#include <string_view>

#include "data/TableBase.h"

// Global tuning constants ("Define": idx -> value). The first row of a key wins; a remote value of the same
// key replaces that row's value when it reads as a number.
class Table_Define : public TableBase {
  public:
    std::map<std::string, float, std::less<>> infos;

    static constexpr std::string_view character_hp = "character_hp";
    static constexpr std::string_view character_atk = "character_atk";
    static constexpr std::string_view hp_hilling = "hp_hilling";
    static constexpr std::string_view energy_max = "energy_max";
    static constexpr std::string_view energy_stage_use = "energy_stage_use";
    static constexpr std::string_view energy_charge_time = "energy_charge_time";
    static constexpr std::string_view energy_charge_value = "energy_charge_value";
    static constexpr std::string_view bomb_atk = "bomb_atk";
    static constexpr std::string_view energy_get_gem_price = "energy_get_gem_price";
    static constexpr std::string_view energy_get_gem_value = "energy_get_gem_value";
    static constexpr std::string_view energy_get_gem_dailycnt = "energy_get_gem_dailycnt";
    static constexpr std::string_view energy_get_ads_value = "energy_get_ads_value";
    static constexpr std::string_view energy_get_ads_dailycnt = "energy_get_ads_dailycnt";
    static constexpr std::string_view refresh_pin_value = "refresh_pin_value";
    static constexpr std::string_view critical_pin_value = "critical_pin_value";
    static constexpr std::string_view ads_shop_box1_cooltime = "ads_shop_box1_cooltime";
    static constexpr std::string_view ads_shop_box2_cooltime = "ads_shop_box2_cooltime";
    static constexpr std::string_view offline_open_chapter = "offline_open_chapter";
    static constexpr std::string_view offline_max_time = "offline_max_time";
    static constexpr std::string_view quick_offline_open_chapter = "quick_offline_open_chapter";
    static constexpr std::string_view quick_offline_cnt = "quick_offline_cnt";
    static constexpr std::string_view quick_offline_energy_value = "quick_offline_energy_value";
    static constexpr std::string_view quick_offline_ads = "quick_offline_ads";
    static constexpr std::string_view discount_percent_20 = "discount_percent_20";
    static constexpr std::string_view discount_percent_30 = "discount_percent_30";
    static constexpr std::string_view discount_percent_40 = "discount_percent_40";
    static constexpr std::string_view discount_percent_50 = "discount_percent_50";
    static constexpr std::string_view discount_percent_60 = "discount_percent_60";
    static constexpr std::string_view discount_percent_70 = "discount_percent_70";
    static constexpr std::string_view discount_percent_80 = "discount_percent_80";
    static constexpr std::string_view sevenday_open_chapter = "sevenday_open_chapter";
    static constexpr std::string_view first_buy_reward_equip = "first_buy_reward_equip";
    static constexpr std::string_view first_buy_reward_gem = "first_buy_reward_gem";
    static constexpr std::string_view first_buy_reward_gold = "first_buy_reward_gold";

    // Null resource: the table stays empty.
    void jsonParse(const TextResource* resource, const RemoteValues& remote = {});

    float GetValue(std::string_view key) const;   // 0 for a key the table lacks
    int GetValueInt(std::string_view key) const;  // truncated toward zero, saturating

    // Float to int the way define values are read: toward zero, NaN as 0, clamped to the int range.
    static int Truncate(float value);
};
