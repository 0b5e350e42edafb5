#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/KeyedRows.h"
#include "data/TableBase.h"

namespace TableInfo {

// One skill of the skill tree (types 1 to 6): its ability, value per level, cap and roulette weight.
struct SkillTree_TypeInfo {
    int idx = 0;
    int abil_type = 0;
    int value = 0;
    int maxLevel = 0;
    int ratio = 0;
    std::string img;
    std::string desc;  // localization key

    int GetIdx() const { return idx; }
    int GetAbilityType() const { return abil_type; }
    int GetValue() const { return value; }
    int GetMaxLevel() const { return maxLevel; }
    int GetRatio() const { return ratio; }
    const std::string& GetImg() const { return img; }
    std::string GetDesc() const;
};

}  // namespace TableInfo

// "SkillTree_Type": unique key idx.
class Table_SkillTree_Type : public TableBase {
  public:
    KeyedRows<int, TableInfo::SkillTree_TypeInfo> infos;

    void jsonParse(const TextResource* resource);
    const TableInfo::SkillTree_TypeInfo* GetInfo(int idx) const { return infos.Find(idx); }
    // Types 1..6, in order, whose player level (from TableHooks) is below their cap; missing types skipped.
    std::vector<const TableInfo::SkillTree_TypeInfo*> GetLevelUpList() const;
    std::vector<const TableInfo::SkillTree_TypeInfo*> GetLevelUpList(
        const std::function<int(int)>& skillLevel) const;
};
