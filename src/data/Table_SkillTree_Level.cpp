/*
 * Loads the skill level-up steps from JSON, keyed by order, and notes the top level on the way.
 */
#include "data/Table_SkillTree_Level.h"

#include <string>

void Table_SkillTree_Level::jsonParse(const TextResource* resource) {
    if (!resource) return;
    SetJsonParse(*resource);
    for (int i = 0; i < GetDataCount(); ++i) {
        TableInfo::SkillTree_LevelInfo r;
        r.order = GetData_Int(i, "order");
        r.limit_level = GetData_Int(i, "limit_lv");
        r.price = GetData_Int(i, "price_coin");
        int key = r.order;
        if (!infos.Insert(key, r)) ThrowDataError(i, "order", "repeated key " + std::to_string(key));
        // The last row decides, not the largest order, so the rows must be in ascending order.
        maxLevel = key;
    }
    ClearJsonData();
}
