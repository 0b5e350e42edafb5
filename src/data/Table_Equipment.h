#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/KeyedRows.h"
#include "core/RewardData.h"
#include "data/TableBase.h"

namespace TableInfo {

// One equipment item: slot, stat kind, flat grade bonus and the abilities unlocked at grades 2, 3, 4, 7.
struct EquipmentInfo {
    int gradeType = 0;  // 2: gradeValue is added to the stat at every level
    int gradeValue = 0;
    int type = 0;   // 1 attack, else HP
    int eType = 0;  // E_EQUIP_ORDER
    int idx = 0;
    std::string img;
    std::string name;              // localization key
    std::map<int, int> abilType;   // grade -> ability number (-1: none)
    std::map<int, int> abilValue;  // grade -> value

    static constexpr int AbilityGrades[4] = {2, 3, 4, 7};

    int GetGradeType() const { return gradeType; }
    int GetGradeValue() const { return gradeValue; }
    int GetValueType() const { return type; }
    int GetIdx() const { return idx; }
    int GetEquipType() const { return eType; }
    const std::string& GetImg() const { return img; }
    std::string GetName() const;
    int GetAbilityType(int grade) const;   // 0 for a grade without a column
    int GetAbilityValue(int grade) const;  // 0 for a grade without a column
    // Highest item level reachable at the grade: 10, 20, 30, 50, 60, ... 120 for grades 1..11; else 10.
    static int GetMaxLevel(int grade);
};

}  // namespace TableInfo

// "Equipment": unique key idx.
class Table_Equipment : public TableBase {
  public:
    KeyedRows<int, TableInfo::EquipmentInfo> infos;

    void jsonParse(const TextResource* resource);
    const TableInfo::EquipmentInfo* GetInfo(int idx) const { return infos.Find(idx); }
    // Every item of the slot in file order (a new list each call).
    std::vector<const TableInfo::EquipmentInfo*> GetEquipTypeList(E_EQUIP_ORDER slot) const;
};
