/*
 * Declares the chapter record and the table that owns the records. The fields are filled once by
 * jsonParse and then read through GetInfo, whose pointer refers to the table's own row and ends
 * with a reload.
 */
#pragma once

#include <string>

#include "data/KeyedRows.h"
#include "data/TableBase.h"

namespace TableInfo {

// One chapter: run rewards, picture and offline-reward rates.
struct ChapterInfo {
    int chapter = 0;
    // Comes from the "energy_value" column; it has no getter, so it is read as a field.
    int needEnergy = 0;
    int firstClear_Exp = 0;
    int clear_Exp = 0;
    int scrollCount = 0;
    std::string name;  // localization key
    std::string img;
    int offline_coin = 0;
    int offline_exp = 0;
    int offline_scroll = 0;
    int offline_equip = 0;
    // Comes from the "offline_equip_random_group" column.
    int offline_eRandom = 0;
    // Comes from the "fast_offline_equip_value" column and is separate from offline_equip.
    int offline_fastEquipCount = 0;

    int GetChapter() const { return chapter; }
    int GetClearExp_First() const { return firstClear_Exp; }
    int GetClearExp() const { return clear_Exp; }
    int GetScrollCount() const { return scrollCount; }
    const std::string& GetImg() const { return img; }
    int GetOffline_Coin() const { return offline_coin; }
    int GetOffline_Exp() const { return offline_exp; }
    int GetOffline_Scroll() const { return offline_scroll; }
    int GetOffline_Equip() const { return offline_equip; }
    int GetOffline_EquipRandom() const { return offline_eRandom; }
    int GetOffline_FastEquipCount() const { return offline_fastEquipCount; }
    std::string GetName() const;  // localized
};

}  // namespace TableInfo

// "Chapter": unique key chapter. maxChapter is the chapter of the last row (1 while empty).
class Table_Chapter : public TableBase {
  public:
    KeyedRows<int, TableInfo::ChapterInfo> infos;
    int maxChapter = 1;

    void jsonParse(const TextResource* resource);
    // Null when the table has no such chapter, so test the result before use.
    const TableInfo::ChapterInfo* GetInfo(int chapter) const { return infos.Find(chapter); }
    int GetMaxChapter() const { return maxChapter; }
};
