/*
 * Loads the daily shop slots from JSON into rows keyed by idx. A null resource leaves the table
 * untouched, and a repeated idx is reported through ThrowDataError with its row index.
 */
#include "data/Table_ShopDaily.h"

#include <string>

void Table_ShopDaily::jsonParse(const TextResource* resource) {
    if (!resource) return;
    SetJsonParse(*resource);
    for (int i = 0; i < GetDataCount(); ++i) {
        TableInfo::ShopDailyInfo r;
        r.idx = GetData_Int(i, "idx");
        r.reward_type = GetData_Int(i, "reward_type");
        r.reward_idx = GetData_Int(i, "reward_idx");
        r.reward_value_min = GetData_Int(i, "reward_value_min");
        r.reward_value_max = GetData_Int(i, "reward_value_max");
        int key = r.idx;
        if (!infos.Insert(key, r)) ThrowDataError(i, "idx", "repeated key " + std::to_string(key));
    }
    ClearJsonData();
}
