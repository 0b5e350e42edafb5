#pragma once

#include "data/KeyedRows.h"
#include "data/TableBase.h"

namespace TableInfo {

// One player level: experience to the next level and the rewards for leaving it.
struct LevelInfo {
    int level = 0;
    int exp = 0;
    int rewardGem = 0;
    int rewardEnergy = 0;

    int GetLevel() const { return level; }
    int GetExp() const { return exp; }
    int GetRewardGem() const { return rewardGem; }
    int GetRewardEnergy() const { return rewardEnergy; }
};

}  // namespace TableInfo

// "Level": unique key level. maxLevel (the level cap) is the level of the last row (1 while empty).
class Table_Level : public TableBase {
  public:
    KeyedRows<int, TableInfo::LevelInfo> infos;
    int maxLevel = 1;

    void jsonParse(const TextResource* resource);
    const TableInfo::LevelInfo* GetInfo(int level) const { return infos.Find(level); }
    int GetMaxLevel() const { return maxLevel; }
};
