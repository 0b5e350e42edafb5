#pragma once

#include "profile/ProfileTables.h"

// The profile's look-ups answered by the loaded design tables (TableManager) and the localization table.
// Reads the tables live, so it may be bound before they load; until then every row is absent.
class ProfileTablesFromData final : public ProfileTables {
  public:
    int GetDefineValueInt(std::string_view key) const override;
    std::optional<LevelRow> GetLevelRow(int level) const override;
    int GetMaxLevel() const override;
    bool HasEquipment(int equipIdx) const override;
    // An empty ability column (read as -1) is no ability: type 0, value 0.
    int GetEquipAbilityType(int equipIdx, int grade) const override;
    int GetEquipAbilityValue(int equipIdx, int grade) const override;
    std::string GetEquipImage(int equipIdx) const override;
    std::string GetEquipName(int equipIdx) const override;
    int GetEquipUpValue(int slot, int level, int equipIdx, int grade) const override;
    std::optional<int> GetRelicValue(int relicIdx) const override;
    std::optional<int> GetSkillTypeValue(int skillIdx) const override;
    std::string GetText(std::string_view key) const override;
    std::optional<ShopDailyRow> GetShopDailyRow(int slot) const override;
    std::optional<RandomPick> GetRandomData(int group) const override;
    WallTime GetTimeDate(std::string_view key) const override;
    std::optional<int> GetSevenDayMissionTarget(int day, int order, int questType) const override;
};
