#pragma once

#include <map>
#include <vector>

#include "core/RewardData.h"
#include "data/TableBase.h"

namespace TableInfo {

// One possible content of a box and its chance in percent.
struct BoxInfo {
    int idx = 0;
    RewardData rData;  // amount 1
    float ratio = 0;

    int GetIdx() const { return idx; }
    const RewardData& GetRewardData() const { return rData; }
    float GetRatio() const { return ratio; }
};

}  // namespace TableInfo

// "Box": rows grouped by box number in file order. Box 102's grade-4 rows are the elite pool, box 103's
// grade-4 rows above index 10000 the S-grade pool.
class Table_Box : public TableBase {
  public:
    std::map<int, std::vector<TableInfo::BoxInfo>> infos;

    static constexpr int EliteBox = 102;
    static constexpr int SGradeBox = 103;

    // A box with a weight that is not a positive number stops the load (TableDataError naming the box and
    // the row).
    void jsonParse(const TextResource* resource);
    // The box's rows (empty when the table lacks it).
    const std::vector<TableInfo::BoxInfo>& GetInfoList(int box) const;

    // `count` rewards in all: S-grade picks first, then elite picks, then percent rolls over the box's rows
    // (copies). Every roll gives a row: a roll past the ratios' sum is drawn again, so a box whose ratios
    // add up to 90 still gives `count` items, each with its ratio / 90 chance. Empty for an unknown box;
    // shorter only when a pity pool is empty.
    std::vector<RewardData> GetRandomInfo(int box, int count, int eliteCount, int sGradeCount) const;
    // One weighted pick from a pool (the table's own record); null only when the pool is empty.
    const RewardData* GetRandomEliteInfo() const;
    const RewardData* GetRandomSGradeInfo() const;
};
