#pragma once

#include <string>

#include "data/KeyedRows.h"
#include "data/TableBase.h"

namespace TableInfo {

// The description of one ability number: a format text ("{0}" = the value) and an optional icon naming a
// ball or relic sprite.
struct AbilityInfo {
    int idx = 0;
    std::string text;  // localization key
    std::string icon;

    int GetIdx() const { return idx; }
    const std::string& GetIcon() const { return icon; }
    std::string GetText() const;
};

}  // namespace TableInfo

// "Ability": unique key type.
class Table_Ability : public TableBase {
  public:
    KeyedRows<int, TableInfo::AbilityInfo> infos;

    void jsonParse(const TextResource* resource);
    const TableInfo::AbilityInfo* GetInfo(int type) const { return infos.Find(type); }
    // Localized format text of the ability; "" when the table lacks it.
    std::string GetText(int type) const;
};
