/*
 * Loads the equipment items and answers questions about them by grade and by slot. Each row's
 * ability columns are folded into two maps keyed by grade, which the ability getters read with
 * zero as the fallback. The level cap per grade comes from a fixed array instead of the loaded
 * data, and item names are resolved through localization on request.
 */
#include "data/Table_Equipment.h"

#include "core/LocalizationManager.h"

std::string TableInfo::EquipmentInfo::GetName() const {
    return LocalizationManager::Instance().GetLocal(name);
}

// A result of 0 means the grade has no ability column, while -1 is a stored value meaning no
// ability, so callers must tell the two apart.
int TableInfo::EquipmentInfo::GetAbilityType(int grade) const {
    auto it = abilType.find(grade);
    return it == abilType.end() ? 0 : it->second;
}

int TableInfo::EquipmentInfo::GetAbilityValue(int grade) const {
    auto it = abilValue.find(grade);
    return it == abilValue.end() ? 0 : it->second;
}

// Grade 4 reads index 3 and gives 50. The steps are uneven (there is no 40), so the cap can't be
// computed as grade times 10.
int TableInfo::EquipmentInfo::GetMaxLevel(int grade) {
    static constexpr int kMax[] = {10, 20, 30, 50, 60, 70, 80, 90, 100, 110, 120};
    return grade >= 1 && grade <= 11 ? kMax[grade - 1] : 10;
}

void Table_Equipment::jsonParse(const TextResource* resource) {
    if (!resource) return;
    SetJsonParse(*resource);
    for (int i = 0; i < GetDataCount(); ++i) {
        TableInfo::EquipmentInfo r;
        r.gradeType = GetData_Int(i, "grade_type");
        r.gradeValue = GetData_Int(i, "grade_value");
        r.type = GetData_Int(i, "type");
        r.eType = GetData_Int(i, "equip_type");
        r.idx = GetData_Int(i, "idx");
        r.img = GetData_String(i, "img");
        r.name = GetData_String(i, "name");
        // The column names are built from the grade: grade 4 reads "a_g_4_t" and "a_g_4_v".
        for (int grade : TableInfo::EquipmentInfo::AbilityGrades) {
            std::string prefix = "a_g_" + std::to_string(grade);
            r.abilType[grade] = GetData_Int(i, prefix + "_t");
            r.abilValue[grade] = GetData_Int(i, prefix + "_v");
        }
        int key = r.idx;
        if (!infos.Insert(key, std::move(r))) ThrowDataError(i, "idx", "repeated key " + std::to_string(key));
    }
    ClearJsonData();
}

// Scans all rows and returns pointers to them, not copies; a slot without items gives an empty
// list.
std::vector<const TableInfo::EquipmentInfo*> Table_Equipment::GetEquipTypeList(E_EQUIP_ORDER slot) const {
    std::vector<const TableInfo::EquipmentInfo*> list;
    for (const auto& e : infos.Rows())
        if (e.eType == static_cast<int>(slot)) list.push_back(&e);
    return list;
}
