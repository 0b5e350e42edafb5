#pragma once

#include <array>
#include <string>

#include "data/KeyedRows.h"
#include "core/RewardData.h"
#include "data/TableBase.h"

namespace TableInfo {

// The pack of one chapter: a titled card with four rewards (grade 1).
struct ShopChapterPackInfo {
    int idx = 0;
    std::string name;  // localization key of a format text; "{0}" takes the chapter
    std::string img;
    std::string purchase_key;
    std::array<RewardData, 4> listData;

    int GetIdx() const { return idx; }
    const std::string& GetImg() const { return img; }
    const std::array<RewardData, 4>& GetRewardDatas() const { return listData; }
    std::string GetName() const;
};

}  // namespace TableInfo

// "ShopChapterPack": unique key idx (the chapter).
class Table_ShopChapterPack : public TableBase {
  public:
    KeyedRows<int, TableInfo::ShopChapterPackInfo> infos;

    void jsonParse(const TextResource* resource);
    const TableInfo::ShopChapterPackInfo* GetInfo(int chapter) const { return infos.Find(chapter); }
};
