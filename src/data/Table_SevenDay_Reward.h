#pragma once

#include <map>

#include "core/RewardData.h"
#include "data/TableBase.h"

namespace TableInfo {

// One point milestone of the seven-day event and its merged reward bundle.
struct SevenDay_RewardInfo {
    int order = 0;
    int point = 0;  // from the first row of the order
    RewardDatas datas;

    int GetOrder() const { return order; }
    int GetPoint() const { return point; }
    const RewardDatas& GetRewardDatas() const { return datas; }
};

}  // namespace TableInfo

// "SevenDay_Reward": the rows of one order fold into one milestone.
class Table_SevenDay_Reward : public TableBase {
  public:
    std::map<int, TableInfo::SevenDay_RewardInfo> infos;

    void jsonParse(const TextResource* resource);
    const TableInfo::SevenDay_RewardInfo* GetInfo(int order) const;
};
