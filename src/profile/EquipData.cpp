/*
 * Holds one item's state, resolves its abilities from the equipment table, and converts it to and
 * from its record. The ability queries read the table on each call, so a changed grade takes
 * effect at once.
 */
#include "profile/EquipData.h"

#include <algorithm>

#include "profile/ProfileEvents.h"
#include "profile/ProfileServices.h"
#include "profile/ProfileTables.h"
#include "profile/RecordReader.h"

namespace {
constexpr int kFirstAbilityGrade = 2;
constexpr int kLastAbilityGrade = 11;
}  // namespace

void EquipData::SetData(int idx_, int level_, int grade_, bool isEquip_) {
    idx = idx_;
    level = level_;
    grade = grade_;
    isEquip = isEquip_;
}

bool EquipData::IsEquipAlarm() const {
    return ProfileServices::Events().IsEquipAlarm(idx, grade);
}

bool EquipData::IsEquipAbilityActive(int abilityType) const {
    const ProfileTables& t = ProfileServices::Tables();
    if (!t.HasEquipment(idx)) return false;
    // Grade 4 checks the rows of grades 2, 3 and 4; grade 1 checks none, and grade 12 stops at 11.
    for (int g = kFirstAbilityGrade; g <= std::min(grade, kLastAbilityGrade); ++g)
        if (t.GetEquipAbilityType(idx, g) == abilityType) return true;
    return false;
}

int EquipData::GetEquipAbilityValue(int abilityType) const {
    const ProfileTables& t = ProfileServices::Tables();
    if (!t.HasEquipment(idx)) return 0;
    int sum = 0;
    // Grades that grant the same ability add up: 5 at grade 2 and 10 at grade 4 give 15 for a
    // grade 4 item.
    for (int g = kFirstAbilityGrade; g <= std::min(grade, kLastAbilityGrade); ++g)
        if (t.GetEquipAbilityType(idx, g) == abilityType) sum += t.GetEquipAbilityValue(idx, g);
    return sum;
}

RecordValue EquipData::ToJson() const {
    RecordValue j = RecordValue::object();
    j["idx"] = idx;
    j["level"] = level;
    j["grade"] = grade;
    j["isEquip"] = isEquip;
    return j;
}

bool EquipData::Read(const RecordValue& v, RecordReader& r) {
    if (!r.IsObject(v, "equipment item")) return false;
    r.Int(v, "idx", idx);
    r.Int(v, "level", level);
    r.Int(v, "grade", grade);
    r.Bool(v, "isEquip", isEquip);
    // The reads are not tested one by one; the reader's state answers for them together.
    return r.Ok();
}
