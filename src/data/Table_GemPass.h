#pragma once

#include <array>
#include <vector>

#include "core/RewardData.h"
#include "data/TableBase.h"

namespace TableInfo {

// One gem-pass step: the level it opens at and one goods reward per track (free, pass 1, pass 2).
struct GemPassInfo {
    int level = 0;
    std::array<RewardData, 3> rewardDatas;

    int GetLevel() const { return level; }
    const RewardData& GetRewardData(int track) const { return rewardDatas[static_cast<size_t>(track)]; }
};

}  // namespace TableInfo

// "Gempass": steps in file order (equal levels stay separate steps).
class Table_GemPass : public TableBase {
  public:
    std::vector<TableInfo::GemPassInfo> infos;

    void jsonParse(const TextResource* resource);
    // The first step with this level; null when none.
    const TableInfo::GemPassInfo* GetInfo(int level) const;
    const std::vector<TableInfo::GemPassInfo>& GetInfos() const { return infos; }
};
