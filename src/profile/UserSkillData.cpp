#include "profile/UserSkillData.h"

#include "profile/ProfileServices.h"
#include "profile/ProfileTables.h"
#include "profile/Save_SkillData.h"
#include "profile/SavedRecord.h"

void UserSkillData::SetSkillData_1(int idx, int level, bool save) {
    skillData_1.Set(idx, level);
    if (save) Save_SkillData();
}

int UserSkillData::GetSkillValue(int idx) const {
    auto value = ProfileServices::Tables().GetSkillTypeValue(idx);
    return value ? *value * GetSkillData_1(idx) : 0;
}

void UserSkillData::SetSkillData_1_Count(int count) {
    skillData1_Count = count;
    Save_SkillData();
}

void UserSkillData::Save_SkillData() {
    ::Save_SkillData rec;
    rec.skillData_1 = skillData_1;
    rec.skillData1_Count = skillData1_Count;
    SavedRecord::Save(rec);
}

void UserSkillData::Load_SkillData() {
    ::Save_SkillData rec;
    if (SavedRecord::Load(rec) != RecordLoad::Loaded) return;
    skillData_1 = rec.skillData_1;
    skillData1_Count = rec.skillData1_Count;
}
