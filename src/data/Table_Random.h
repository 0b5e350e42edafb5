#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/RewardData.h"
#include "data/TableBase.h"

namespace TableInfo {

// One entry of a random reward group: the reward (amount 1), its daily-shop price and its chance in percent.
struct RandomInfo {
    int idx = 0;
    int priceType = 0;
    int priceValue = 0;
    RewardData rData;
    float ratio = 0;
    std::string name;  // localization key

    int GetIdx() const { return idx; }
    int GetPriceType() const { return priceType; }
    int GetPriceValue() const { return priceValue; }
    const RewardData& GetRewardData() const { return rData; }
    float GetRatio() const { return ratio; }
    std::string GetName() const;
};

}  // namespace TableInfo

// "Random": rows grouped by group number in file order.
class Table_Random : public TableBase {
  public:
    std::map<int, std::vector<TableInfo::RandomInfo>> infos;

    void jsonParse(const TextResource* resource);
    // One percent roll over the group; null for an unknown group or a roll past the ratios' sum.
    const TableInfo::RandomInfo* GetRandomData(int group) const;
};
