#include "data/Table_Box.h"

#include "data/TableDraw.h"

namespace {

float Ratio(const TableInfo::BoxInfo& b) {
    return b.ratio;
}

const RewardData* PoolPick(const std::vector<const TableInfo::BoxInfo*>& pool) {
    float total = 0;
    for (const auto* b : pool) total += b->ratio > 0 ? b->ratio : 0.0f;
    const auto* hit = TableDraw::PercentRoll(pool, total, Ratio);
    return hit ? &hit->rData : nullptr;
}

}  // namespace

void Table_Box::jsonParse(const TextResource* resource) {
    if (!resource) return;
    SetJsonParse(*resource);
    for (int i = 0; i < GetDataCount(); ++i) {
        TableInfo::BoxInfo r;
        r.idx = GetData_Int(i, "idx");
        int type = GetData_Int(i, "reward_type");
        int idx = GetData_Int(i, "reward_idx");
        int grade = GetData_Int(i, "reward_grade");
        r.rData = RewardData(type, idx, 1, grade);
        r.ratio = GetData_Float(i, "ratio");
        infos[r.idx].push_back(std::move(r));
    }
    ClearJsonData();
}

const std::vector<TableInfo::BoxInfo>& Table_Box::GetInfoList(int box) const {
    static const std::vector<TableInfo::BoxInfo> kEmpty;
    auto it = infos.find(box);
    return it == infos.end() ? kEmpty : it->second;
}

const RewardData* Table_Box::GetRandomEliteInfo() const {
    std::vector<const TableInfo::BoxInfo*> pool;
    for (const auto& b : GetInfoList(EliteBox))
        if (b.rData.grade == 4) pool.push_back(&b);
    return PoolPick(pool);
}

const RewardData* Table_Box::GetRandomSGradeInfo() const {
    std::vector<const TableInfo::BoxInfo*> pool;
    for (const auto& b : GetInfoList(SGradeBox))
        if (b.rData.grade == 4 && b.rData.rIdx > 10000) pool.push_back(&b);
    return PoolPick(pool);
}

std::vector<RewardData> Table_Box::GetRandomInfo(int box, int count, int eliteCount, int sGradeCount) const {
    std::vector<RewardData> result;
    auto it = infos.find(box);
    if (it == infos.end()) return result;
    if (sGradeCount > 0) {
        for (int k = 0; k < sGradeCount; ++k) {
            if (const auto* pick = GetRandomSGradeInfo()) result.push_back(*pick);
            if (--count <= 0) return result;
        }
    } else if (count <= 0) {
        return result;
    }
    for (int k = 0; k < eliteCount; ++k) {
        if (const auto* pick = GetRandomEliteInfo()) result.push_back(*pick);
        if (--count <= 0) return result;
    }
    auto rows = TableDraw::Pointers(it->second);
    for (int k = 0; k < count; ++k)
        if (const auto* hit = TableDraw::PercentRoll(rows, 100.0f, Ratio)) result.push_back(hit->rData);
    return result;
}
