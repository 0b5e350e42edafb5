/*
 * Loads the relics and draws the choices offered during a run. The draw first filters out the
 * relics already owned, then makes weighted picks from the rest. The overload without arguments
 * takes the owned list from the run hooks and passes it to the other, which holds the logic and
 * depends only on its argument and the table.
 */
#include "data/Table_Relic.h"

#include <algorithm>

#include "core/LocalizationManager.h"
#include "data/TableDraw.h"
#include "data/TableHooks.h"

std::string TableInfo::RelicInfo::GetName() const {
    return LocalizationManager::Instance().GetLocal(name);
}

void Table_Relic::jsonParse(const TextResource* resource) {
    if (!resource) return;
    SetJsonParse(*resource);
    for (int i = 0; i < GetDataCount(); ++i) {
        TableInfo::RelicInfo r;
        r.idx = GetData_Int(i, "idx");
        r.name = GetData_String(i, "name");
        r.img = GetData_String(i, "img");
        r.abilType = GetData_Int(i, "abil_type");
        r.value = GetData_Int(i, "value");
        r.ratio = GetData_Int(i, "ratio");
        int key = r.idx;
        if (!infos.Insert(key, std::move(r))) ThrowDataError(i, "idx", "repeated key " + std::to_string(key));
    }
    ClearJsonData();
}

// Images are not checked for uniqueness; the first row in file order with this image is returned.
const TableInfo::RelicInfo* Table_Relic::FindInfo(std::string_view img) const {
    for (const auto& r : infos.Rows())
        if (r.img == img) return &r;
    return nullptr;
}

std::vector<const TableInfo::RelicInfo*> Table_Relic::GetNewRelicList() const {
    return GetNewRelicList(TableHooks::Current().RunRelics());
}

std::vector<const TableInfo::RelicInfo*> Table_Relic::GetNewRelicList(const std::vector<int>& owned) const {
    std::vector<const TableInfo::RelicInfo*> candidates;
    for (const auto& r : infos.Rows())
        if (std::find(owned.begin(), owned.end(), r.idx) == owned.end()) candidates.push_back(&r);
    // Five candidates give 3 picks, two give 2, and none gives 0 when everything is owned. The
    // count is taken before the list is moved into the draw.
    int picks = static_cast<int>(std::min<size_t>(candidates.size(), 3));
    // Unlike the percent roll of the random table, the ratios act as relative weights and need not
    // add up to 100.
    return TableDraw::WeightedPicks(std::move(candidates), picks,
                                    [](const TableInfo::RelicInfo& r) { return r.ratio; });
}
