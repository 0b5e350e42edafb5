#include "data/Table_Box.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/TableDraw.h"

namespace {

float Ratio(const TableInfo::BoxInfo& b) {
    return b.ratio;
}

// A roll over rows whose weights were checked at load (all positive): r is drawn over [0, limit], and
// the rare roll that lands past the last row (exactly on the sum) is drawn again, so a paid box always
// gives an item. Null only for no rows.
const TableInfo::BoxInfo* DrawRow(const std::vector<const TableInfo::BoxInfo*>& rows, float limit) {
    if (rows.empty()) return nullptr;
    constexpr int kTries = 16;
    for (int i = 0; i < kTries; ++i)
        if (const auto* hit = TableDraw::PercentRoll(rows, limit, Ratio)) return hit;
    return rows.back();
}

float Total(const std::vector<const TableInfo::BoxInfo*>& rows) {
    float total = 0;
    for (const auto* b : rows) total += b->ratio;
    return total;
}

const RewardData* PoolPick(const std::vector<const TableInfo::BoxInfo*>& pool) {
    const auto* hit = DrawRow(pool, Total(pool));
    return hit ? &hit->rData : nullptr;
}

}  // namespace

void Table_Box::jsonParse(const TextResource* resource) {
    if (!resource) return;
    SetJsonParse(*resource);
    std::map<int, float> totals;
    for (int i = 0; i < GetDataCount(); ++i) {
        TableInfo::BoxInfo r;
        r.idx = GetData_Int(i, "idx");
        int type = GetData_Int(i, "reward_type");
        int idx = GetData_Int(i, "reward_idx");
        int grade = GetData_Int(i, "reward_grade");
        r.rData = RewardData(type, idx, 1, grade);
        r.ratio = GetData_Float(i, "ratio");
        // A weight of 0, below 0 or not a number would make a paid box give nothing (or hang its draw).
        if (!std::isfinite(r.ratio) || r.ratio <= 0)
            ThrowDataError(i, "ratio",
                           "box " + std::to_string(r.idx) + " has a weight of " + GetData_String(i, "ratio") +
                               "; every weight of a box must be a positive number");
        float& total = totals[r.idx];
        total += r.ratio;
        if (!std::isfinite(total))
            ThrowDataError(i, "ratio",
                           "the weights of box " + std::to_string(r.idx) + " add up past any number");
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
    // Weights short of 100 are rolled over their own sum: a roll that would miss is drawn again.
    const float limit = std::min(100.0f, Total(rows));
    for (int k = 0; k < count; ++k)
        if (const auto* hit = DrawRow(rows, limit)) result.push_back(hit->rData);
    return result;
}
