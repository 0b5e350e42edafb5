#pragma once

#include "profile/OrderedMap.h"
#include "profile/Save_SkillData.h"

// Learned skill levels and the count of skill level-ups taken. Writes "Save_SkillData".
class UserSkillData {
  public:
    int GetSkillData_1(int idx) const { return record_.skillData_1.Get(idx, 0); }
    void SetSkillData_1(int idx, int level, bool save);
    void AddSkillData_1(int idx, int addLevel, bool save) {
        SetSkillData_1(idx, GetSkillData_1(idx) + addLevel, save);
    }
    bool IsSkillData(int idx) const { return GetSkillData_1(idx) > 0; }
    // Skill-type value times the learned level; 0 without a table row.
    int GetSkillValue(int idx) const;

    int GetSkillData_1_Count() const { return record_.skillData1_Count; }
    // Both always write.
    void SetSkillData_1_Count(int count);
    void AddSkillData_1_Count(int add) { SetSkillData_1_Count(record_.skillData1_Count + add); }

    void Save_SkillData();
    void Load_SkillData();

  private:
    ::Save_SkillData record_;
};
