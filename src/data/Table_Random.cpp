/*
 * Loads weighted reward groups and draws one entry from a group on request. Rows sharing an idx
 * form a group, and the draw hands pointers to that group's rows to a shared percent roll.
 */
#include "data/Table_Random.h"

#include "core/LocalizationManager.h"
#include "data/TableDraw.h"

std::string TableInfo::RandomInfo::GetName() const {
    return LocalizationManager::Instance().GetLocal(name);
}

void Table_Random::jsonParse(const TextResource* resource) {
    if (!resource) return;
    SetJsonParse(*resource);
    for (int i = 0; i < GetDataCount(); ++i) {
        TableInfo::RandomInfo r;
        r.idx = GetData_Int(i, "idx");
        int type = GetData_Int(i, "reward_type");
        int idx = GetData_Int(i, "reward_idx");
        int grade = GetData_Int(i, "reward_grade");
        // The amount is fixed at 1; only kind, idx and grade come from the row.
        r.rData = RewardData(type, idx, 1, grade);
        r.priceType = GetData_Int(i, "price_type");
        r.priceValue = GetData_Int(i, "price_value");
        r.ratio = GetData_Float(i, "ratio");
        r.name = GetData_String(i, "name");
        infos[r.idx].push_back(std::move(r));
    }
    ClearJsonData();
}

const TableInfo::RandomInfo* Table_Random::GetRandomData(int group) const {
    auto it = infos.find(group);
    if (it == infos.end()) return nullptr;
    // The roll is out of 100, not out of the ratios' sum. With ratios 60 and 30, a roll of 70
    // gives the second entry and one of 95 gives null, so callers must handle a draw without a
    // reward.
    return TableDraw::PercentRoll(TableDraw::Pointers(it->second), 100.0f,
                                  [](const TableInfo::RandomInfo& r) { return r.ratio; });
}
