/*
 * Loads the gem-pass steps into a vector and finds a step by scanning it in order, so when levels
 * repeat the first one in the file is returned.
 */
#include "data/Table_GemPass.h"

#include <string>

void Table_GemPass::jsonParse(const TextResource* resource) {
    if (!resource) return;
    SetJsonParse(*resource);
    for (int i = 0; i < GetDataCount(); ++i) {
        TableInfo::GemPassInfo r;
        r.level = GetData_Int(i, "level");
        // Array index 0 takes the columns ending in 1, index 2 those ending in 3. The reward kind
        // is always GOODS and the grade 1, as the table has no columns for them.
        for (size_t n = 0; n < 3; ++n) {
            std::string k = std::to_string(n + 1);
            int idx = GetData_Int(i, "r_idx_" + k);
            int value = GetData_Int(i, "r_value_" + k);
            r.rewardDatas[n] = RewardData(static_cast<int>(E_REWARD::GOODS), idx, value, 1);
        }
        infos.push_back(std::move(r));
    }
    ClearJsonData();
}

// The pointer refers into the vector, so parsing more rows can invalidate it.
const TableInfo::GemPassInfo* Table_GemPass::GetInfo(int level) const {
    for (const auto& step : infos)
        if (step.level == level) return &step;
    return nullptr;
}
