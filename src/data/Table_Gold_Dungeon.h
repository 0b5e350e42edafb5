/*
 * Describes a gold-dungeon level as a plain record and keeps those records in a table looked up by
 * level. Parsing fills the table; afterwards the records are read through const pointers and
 * getters.
 */
#pragma once

#include <string>

#include "data/KeyedRows.h"
#include "data/TableBase.h"

namespace TableInfo {

// One gold-dungeon level (loaded; nothing plays it).
struct Gold_DungeonInfo {
    // Also the lookup key, copied when the row is inserted, so it should not be changed in a
    // stored row.
    int level = 0;
    std::string name;
    std::string bg;
    int mapIdx = 0;
    int monIdx = 0;
    int monHP = 0;
    int baseGold = 0;
    int hpGold = 0;

    int GetLevel() const { return level; }
    const std::string& GetBG() const { return bg; }
    int GetMapIdx() const { return mapIdx; }
    int GetMonIdx() const { return monIdx; }
    int GetMonHP() const { return monHP; }
    int GetBase_Gold() const { return baseGold; }
    int GetHP_Gold() const { return hpGold; }
};

}  // namespace TableInfo

// "Gold_Dungeon": unique key level.
class Table_Gold_Dungeon : public TableBase {
  public:
    KeyedRows<int, TableInfo::Gold_DungeonInfo> infos;

    void jsonParse(const TextResource* resource);
    const TableInfo::Gold_DungeonInfo* GetInfo(int level) const { return infos.Find(level); }
};
