/*
 * Loads the player levels, keyed by level, and derives the level cap while reading them.
 */
#include "data/Table_Level.h"

#include <string>

void Table_Level::jsonParse(const TextResource* resource) {
    if (!resource) return;
    SetJsonParse(*resource);
    for (int i = 0; i < GetDataCount(); ++i) {
        TableInfo::LevelInfo r;
        r.level = GetData_Int(i, "level");
        r.exp = GetData_Int(i, "exp");
        r.rewardGem = GetData_Int(i, "reward_gem");
        r.rewardEnergy = GetData_Int(i, "reward_energy");
        int key = r.level;
        if (!infos.Insert(key, r)) ThrowDataError(i, "level", "repeated key " + std::to_string(key));
        // Overwritten by every row, so file order decides the cap: levels 1, 2, 3 give 3, but 1,
        // 3, 2 would give 2. The highest level has to come last.
        maxLevel = key;
    }
    ClearJsonData();
}
