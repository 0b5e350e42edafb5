#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/KeyedRows.h"
#include "data/TableBase.h"

namespace TableInfo {

// One relic: the ability it describes, its value and its draw weight.
struct RelicInfo {
    int idx = 0;
    std::string name;  // localization key
    std::string img;
    int abilType = 0;
    int value = 0;
    int ratio = 0;

    int GetIdx() const { return idx; }
    const std::string& GetImg() const { return img; }
    int GetAbilityType() const { return abilType; }
    int GetValue() const { return value; }
    int GetRatio() const { return ratio; }
    std::string GetName() const;
};

}  // namespace TableInfo

// "Relic": unique key idx, file order kept; runs the relic draw.
class Table_Relic : public TableBase {
  public:
    KeyedRows<int, TableInfo::RelicInfo> infos;

    void jsonParse(const TextResource* resource);
    const TableInfo::RelicInfo* GetInfo(int idx) const { return infos.Find(idx); }
    const TableInfo::RelicInfo* FindInfo(std::string_view img) const;

    // Up to three distinct relics by weight that the run in progress (TableHooks) does not own yet.
    std::vector<const TableInfo::RelicInfo*> GetNewRelicList() const;
    std::vector<const TableInfo::RelicInfo*> GetNewRelicList(const std::vector<int>& owned) const;
};
