/*
 * Copies each row of the gold-dungeon resource into a record and files it under its level,
 * treating a repeated level as a data error.
 */
#include "data/Table_Gold_Dungeon.h"

void Table_Gold_Dungeon::jsonParse(const TextResource* resource) {
    if (!resource) return;
    SetJsonParse(*resource);
    for (int i = 0; i < GetDataCount(); ++i) {
        TableInfo::Gold_DungeonInfo r;
        r.level = GetData_Int(i, "level");
        r.name = GetData_String(i, "name");
        r.bg = GetData_String(i, "bg");
        r.mapIdx = GetData_Int(i, "map_idx");
        r.monIdx = GetData_Int(i, "mon_idx");
        r.monHP = GetData_Int(i, "mon_hp");
        r.baseGold = GetData_Int(i, "base_gold");
        r.hpGold = GetData_Int(i, "hp_gold");
        // Copied out first because the row is moved into the table, while the error message still
        // needs the key.
        int key = r.level;
        if (!infos.Insert(key, std::move(r)))
            ThrowDataError(i, "level", "repeated key " + std::to_string(key));
    }
    ClearJsonData();
}
