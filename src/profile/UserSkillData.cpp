/*
 * Stores learned skill levels and a separate level-up count, and combines the levels with table
 * values to give each skill's effect.
 */
#include "profile/UserSkillData.h"

#include "profile/ProfileServices.h"
#include "profile/ProfileTables.h"
#include "profile/Save_SkillData.h"
#include "profile/SavedRecord.h"

void UserSkillData::SetSkillData_1(int idx, int level, bool save) {
    record_.skillData_1.Set(idx, level);
    if (save) Save_SkillData();
}

int UserSkillData::GetSkillValue(int idx) const {
    auto value = ProfileServices::Tables().GetSkillTypeValue(idx);
    // A table value of 5 at level 3 gives 15; an unlearned skill has level 0 and gives 0.
    return value ? *value * GetSkillData_1(idx) : 0;
}

void UserSkillData::SetSkillData_1_Count(int count) {
    record_.skillData1_Count = count;
    Save_SkillData();
}

void UserSkillData::Save_SkillData() {
    SavedRecord::Save(record_);
}

void UserSkillData::Load_SkillData() {
    SavedRecord::Load(record_);
}
