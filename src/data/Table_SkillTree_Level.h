#pragma once

#include "data/KeyedRows.h"
#include "data/TableBase.h"

namespace TableInfo {

// One skill level-up step: the player level it needs and its gold price.
struct SkillTree_LevelInfo {
    int order = 0;
    int limit_level = 0;
    int price = 0;

    int GetOrder() const { return order; }
    int GetLimit_Level() const { return limit_level; }
    int GetPrice() const { return price; }
};

}  // namespace TableInfo

// "SkillTree_Level": unique key order. maxLevel is the order of the last row (0 while empty).
class Table_SkillTree_Level : public TableBase {
  public:
    KeyedRows<int, TableInfo::SkillTree_LevelInfo> infos;
    int maxLevel = 0;

    void jsonParse(const TextResource* resource);
    const TableInfo::SkillTree_LevelInfo* GetInfo(int order) const { return infos.Find(order); }
    int GetMaxLevel() const { return maxLevel; }
};
