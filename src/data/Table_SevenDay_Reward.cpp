/*
 * Folds reward rows into milestones, so several rows with the same order become one milestone with
 * several rewards.
 */
#include "data/Table_SevenDay_Reward.h"

void Table_SevenDay_Reward::jsonParse(const TextResource* resource) {
    if (!resource) return;
    SetJsonParse(*resource);
    for (int i = 0; i < GetDataCount(); ++i) {
        int order = GetData_Int(i, "order");
        int point = GetData_Int(i, "point");
        int type = GetData_Int(i, "reward_type");
        int idx = GetData_Int(i, "reward_idx");
        int grade = GetData_Int(i, "reward_grade");
        int value = GetData_Int(i, "reward_value");
        // Finds the milestone or creates it. If two rows of order 1 carry points 20 and 30, the
        // point stays 20 and both rewards are added.
        auto [it, created] = infos.try_emplace(order);
        if (created) {
            it->second.order = order;
            it->second.point = point;
        }
        it->second.datas.AddRewardData(type, idx, value, grade);
    }
    ClearJsonData();
}

const TableInfo::SevenDay_RewardInfo* Table_SevenDay_Reward::GetInfo(int order) const {
    auto it = infos.find(order);
    return it == infos.end() ? nullptr : &it->second;
}
