#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "profile/WallTime.h"

// The design data the profile reads, as narrow look-ups. The game binds an implementation over the loaded
// tables at start-up (ProfileServices::SetTables); each answer maps onto one table call. Rows a table
// lacks answer nullopt, 0 or the empty text, as noted.
class ProfileTables {
  public:
    struct LevelRow {
        int exp = 0;  // experience needed to advance from this level
        int rewardGem = 0;
        int rewardEnergy = 0;
    };

    virtual ~ProfileTables() = default;

    // A "Define" value (energy_max, energy_charge_time, energy_charge_value, offline_max_time,
    // quick_offline_cnt, character_atk, character_hp, energy_get_gem_dailycnt, energy_get_ads_dailycnt).
    virtual int GetDefineValueInt(std::string_view key) const = 0;

    // Level table.
    virtual std::optional<LevelRow> GetLevelRow(int level) const = 0;
    virtual int GetMaxLevel() const = 0;

    // Equipment catalogue.
    virtual bool HasEquipment(int equipIdx) const = 0;
    // Ability number / value unlocked at `grade`; 0 when the item or the grade has no entry.
    virtual int GetEquipAbilityType(int equipIdx, int grade) const = 0;
    virtual int GetEquipAbilityValue(int equipIdx, int grade) const = 0;
    // Sprite name and localized name of an item; empty without a row.
    virtual std::string GetEquipImage(int equipIdx) const = 0;
    virtual std::string GetEquipName(int equipIdx) const = 0;
    // Stat of item `equipIdx` at `grade` on the upgrade row (slot, level); 0 without a row or column.
    virtual int GetEquipUpValue(int slot, int level, int equipIdx, int grade) const = 0;

    // Relic table `value`; nullopt without a row.
    virtual std::optional<int> GetRelicValue(int relicIdx) const = 0;
    // Skill-type table `value` per learned level; nullopt without a row.
    virtual std::optional<int> GetSkillTypeValue(int skillIdx) const = 0;

    // Localized text of a key ("NONE" for a missing key).
    virtual std::string GetText(std::string_view key) const = 0;

    // Shop. A daily-shop slot row (1..6); nullopt without one.
    struct ShopDailyRow {
        int rewardType = 0;
        int rewardIdx = 0;  // slots 2..6: the random group that fills the slot
        int valueMin = 0;
        int valueMax = 0;
    };
    virtual std::optional<ShopDailyRow> GetShopDailyRow(int /*slot*/) const { return std::nullopt; }
    // One weighted pick from a random group (its reward and daily-shop price); nullopt when the group is
    // absent or the roll hits no row.
    struct RandomPick {
        int rewardType = 0;
        int rewardIdx = 0;
        int grade = 0;
        int priceType = 0;
        int priceValue = 0;
    };
    virtual std::optional<RandomPick> GetRandomData(int /*group*/) const { return std::nullopt; }
    // A "Time" date; the minimum date when the table lacks the key.
    virtual WallTime GetTimeDate(std::string_view /*key*/) const { return WallTime::Min(); }
    // Seven-day event: the target of the day's mission with this order and kind; nullopt without one.
    virtual std::optional<int> GetSevenDayMissionTarget(int /*day*/, int /*order*/, int /*questType*/) const {
        return std::nullopt;
    }
};
