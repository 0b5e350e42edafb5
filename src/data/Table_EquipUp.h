#pragma once

#include <map>

#include "core/RewardData.h"
#include "data/TableBase.h"

namespace TableInfo {

// One level of a slot's upgrade curve: the price of the next level and the stat per grade 1..7.
struct EquipUpInfo {
    int level = 0;
    int price = 0;
    int price_Scroll = 0;
    std::map<int, int> gradeValue;  // grade 1..7 -> stat

    int GetLevel() const { return level; }
    int GetPrice() const { return price; }
    int GetPriceScroll() const { return price_Scroll; }
    // The stat of item `equipIdx` at this level and `grade` (plus its flat bonus when its grade type is 2);
    // 0 for an unknown item or a grade without a column.
    int GetValue(int equipIdx, int grade) const;
};

}  // namespace TableInfo

// The six "EquipUp_*" resources: per slot, unique key level.
class Table_EquipUp : public TableBase {
  public:
    std::map<int, std::map<int, TableInfo::EquipUpInfo>> infos;  // slot -> level -> row

    void jsonParse(const TextResource* resource, E_EQUIP_ORDER eOrder);
    const TableInfo::EquipUpInfo* GetInfo(E_EQUIP_ORDER slot, int level) const {
        return GetInfo(static_cast<int>(slot), level);
    }
    const TableInfo::EquipUpInfo* GetInfo(int slot, int level) const;
};
