/*
 * Answers the profile's look-ups from the loaded design tables. A row look-up finds its row by
 * key, copies the wanted columns into a plain value and turns an absent row into nullopt, 0, false
 * or empty text, so callers never hold a pointer into a table. Nothing is cached here: an answer
 * follows what the tables hold at the time of the call.
 */
#include "profile/ProfileTablesFromData.h"

#include "core/LocalizationManager.h"
#include "data/TableManager.h"

int ProfileTablesFromData::GetDefineValueInt(std::string_view key) const {
    return TableManager::GetDefineValueInt(key);
}

std::optional<ProfileTables::LevelRow> ProfileTablesFromData::GetLevelRow(int level) const {
    const auto* row = TableManager::Data_Level.GetInfo(level);
    if (!row) return std::nullopt;
    // Filled by position, so the order must match LevelRow; the fields are all ints, and a swap
    // would still compile.
    return LevelRow{row->GetExp(), row->GetRewardGem(), row->GetRewardEnergy()};
}

int ProfileTablesFromData::GetMaxLevel() const {
    return TableManager::Data_Level.GetMaxLevel();
}

bool ProfileTablesFromData::HasEquipment(int equipIdx) const {
    return TableManager::Data_Equipment.GetInfo(equipIdx) != nullptr;
}

int ProfileTablesFromData::GetEquipAbilityType(int equipIdx, int grade) const {
    const auto* item = TableManager::Data_Equipment.GetInfo(equipIdx);
    if (!item) return 0;
    const int type = item->GetAbilityType(grade);
    // Negative types collapse to 0, the caller's sign for no ability: -1 gives 0, while 12 stays
    // 12.
    return type > 0 ? type : 0;
}

int ProfileTablesFromData::GetEquipAbilityValue(int equipIdx, int grade) const {
    // A type above 0 proves that the item exists, which is why the next line uses the row without
    // a null check. This also keeps the value column of an absent ability from being returned.
    if (GetEquipAbilityType(equipIdx, grade) == 0) return 0;
    return TableManager::Data_Equipment.GetInfo(equipIdx)->GetAbilityValue(grade);
}

std::string ProfileTablesFromData::GetEquipImage(int equipIdx) const {
    const auto* item = TableManager::Data_Equipment.GetInfo(equipIdx);
    return item ? item->GetImg() : std::string();
}

std::string ProfileTablesFromData::GetEquipName(int equipIdx) const {
    const auto* item = TableManager::Data_Equipment.GetInfo(equipIdx);
    return item ? item->GetName() : std::string();
}

int ProfileTablesFromData::GetEquipUpValue(int slot, int level, int equipIdx, int grade) const {
    const auto* row = TableManager::Data_EquipUp.GetInfo(slot, level);
    // Slot and level choose the row, then item and grade choose the column within it.
    return row ? row->GetValue(equipIdx, grade) : 0;
}

std::optional<int> ProfileTablesFromData::GetRelicValue(int relicIdx) const {
    const auto* row = TableManager::Data_Relic.GetInfo(relicIdx);
    // A stored 0 stays distinct from a missing row, which gives nullopt.
    return row ? std::optional<int>(row->GetValue()) : std::nullopt;
}

std::optional<int> ProfileTablesFromData::GetSkillTypeValue(int skillIdx) const {
    const auto* row = TableManager::Data_SkillType.GetInfo(skillIdx);
    return row ? std::optional<int>(row->GetValue()) : std::nullopt;
}

std::string ProfileTablesFromData::GetText(std::string_view key) const {
    return LocalizationManager::Instance().GetLocal(key);
}

std::optional<ProfileTables::ShopDailyRow> ProfileTablesFromData::GetShopDailyRow(int slot) const {
    const auto* row = TableManager::Data_ShopDaily.GetInfo(slot);
    if (!row) return std::nullopt;
    return ShopDailyRow{row->GetReward_Type(), row->GetReward_Idx(), row->GetReward_Value_Min(),
                        row->GetReward_Value_Max()};
}

std::optional<ProfileTables::RandomPick> ProfileTablesFromData::GetRandomData(int group) const {
    // The draw happens inside this call, so asking again may give another row; a caller that needs
    // a stable pick must keep the result.
    const auto* pick = TableManager::Data_Random.GetRandomData(group);
    if (!pick) return std::nullopt;
    const RewardData& r = pick->GetRewardData();
    // Type, index and grade come from the nested reward, the price from the picked row itself.
    return RandomPick{r.GetType(), r.GetIdx(), r.GetGrade(), pick->GetPriceType(), pick->GetPriceValue()};
}

WallTime ProfileTablesFromData::GetTimeDate(std::string_view key) const {
    // No check for a missing key is made here: the table's own answer is converted as it is.
    return WallTime::FromDateTime(TableManager::Data_Time.GetDateTime(key));
}

std::optional<int> ProfileTablesFromData::GetSevenDayMissionTarget(int day, int order, int questType) const {
    const auto* mission = TableManager::Data_SevenMission.GetDayMissionInfo(day, order, questType);
    if (!mission) return std::nullopt;
    return mission->GetQuestValue();
}
