/*
 * Builds one upgrade curve per equipment slot and answers what an item is worth at a given level
 * and grade. Each parse call fills the slot passed to it, so the curves of several resources
 * gather in one nested map. The stat lookup joins two tables: the curve row gives the base stat,
 * and the equipment table gives the item's flat bonus.
 */
#include "data/Table_EquipUp.h"

#include <string>

#include "data/TableManager.h"

int TableInfo::EquipUpInfo::GetValue(int equipIdx, int grade) const {
    // The equipment table is consulted at call time, so it must be loaded before stats are asked
    // for, not before this table is parsed.
    const auto* item = TableManager::Data_Equipment.GetInfo(equipIdx);
    if (!item) return 0;
    auto it = gradeValue.find(grade);
    if (it == gradeValue.end()) return 0;
    int v = it->second;
    // With a column stat of 50 and a gradeValue of 5, grade type 2 gives 55 and other types give
    // 50.
    if (item->gradeType == 2) v += item->gradeValue;
    return v;
}

void Table_EquipUp::jsonParse(const TextResource* resource, E_EQUIP_ORDER eOrder) {
    if (!resource) return;
    SetJsonParse(*resource);
    static constexpr const char* kGradeColumns[7] = {"value_normal", "value_great",  "value_rare",
                                                     "value_elite",  "value_elite1", "value_elite2",
                                                     "value_ancient"};
    for (int i = 0; i < GetDataCount(); ++i) {
        TableInfo::EquipUpInfo r;
        r.level = GetData_Int(i, "level");
        r.price = GetData_Int(i, "price_coin");
        r.price_Scroll = GetData_Int(i, "price_scroll");
        // Columns count from 0 and grades from 1: value_normal becomes grade 1 and value_ancient
        // grade 7.
        for (int g = 0; g < 7; ++g) r.gradeValue[g + 1] = GetData_Int(i, kGradeColumns[g]);
        int key = r.level;
        // Levels must be unique only within a slot; the same level may occur in another slot's
        // curve. The key is copied out beforehand because the row is moved here.
        if (!infos[static_cast<int>(eOrder)].emplace(key, std::move(r)).second)
            ThrowDataError(i, "level", "repeated key " + std::to_string(key));
    }
    ClearJsonData();
}

// Uses find at both steps, so asking for an unknown slot or level yields null and adds no empty
// entry.
const TableInfo::EquipUpInfo* Table_EquipUp::GetInfo(int slot, int level) const {
    auto s = infos.find(slot);
    if (s == infos.end()) return nullptr;
    auto l = s->second.find(level);
    return l == s->second.end() ? nullptr : &l->second;
}
