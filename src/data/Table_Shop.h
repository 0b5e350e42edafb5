#pragma once

#include <string>

#include "data/KeyedRows.h"
#include "core/RewardData.h"
#include "data/TableBase.h"

namespace TableInfo {

// One fixed shop offer: what it gives (grade 1) and its price (price type 0 gems, 2 gold).
struct ShopInfo {
    int idx = 0;
    int priceType = 0;
    int priceValue = 0;
    RewardData rData;
    std::string purchase_key;
    std::string img;
    std::string name;  // localization key

    int GetIdx() const { return idx; }
    int GetPriceType() const { return priceType; }
    int GetPriceValue() const { return priceValue; }
    const RewardData& GetRewardData() const { return rData; }
    const std::string& GetImg() const { return img; }
    std::string GetName() const;
};

}  // namespace TableInfo

// "Shop": unique key idx.
class Table_Shop : public TableBase {
  public:
    KeyedRows<int, TableInfo::ShopInfo> infos;

    void jsonParse(const TextResource* resource);
    const TableInfo::ShopInfo* GetInfo(int idx) const { return infos.Find(idx); }
};
