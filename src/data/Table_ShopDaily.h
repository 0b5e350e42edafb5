#pragma once

#include "data/KeyedRows.h"
#include "data/TableBase.h"

namespace TableInfo {

// One daily-shop slot: slot 1 names its reward and amount; slots 2..6 name a random group and an amount
// range.
struct ShopDailyInfo {
    int idx = 0;
    int reward_type = 0;
    int reward_idx = 0;
    int reward_value_min = 0;
    int reward_value_max = 0;

    int GetIdx() const { return idx; }
    int GetReward_Type() const { return reward_type; }
    int GetReward_Idx() const { return reward_idx; }
    int GetReward_Value_Min() const { return reward_value_min; }
    int GetReward_Value_Max() const { return reward_value_max; }
};

}  // namespace TableInfo

// "ShopDaily": unique key idx (slots 1..6).
class Table_ShopDaily : public TableBase {
  public:
    KeyedRows<int, TableInfo::ShopDailyInfo> infos;

    void jsonParse(const TextResource* resource);
    const TableInfo::ShopDailyInfo* GetInfo(int slot) const { return infos.Find(slot); }
};
