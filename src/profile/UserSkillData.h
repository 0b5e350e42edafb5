#pragma once

#include "profile/OrderedMap.h"

// Learned skill levels and the count of skill level-ups taken. Writes "Save_SkillData".
class UserSkillData {
  public:
    int GetSkillData_1(int idx) const { return skillData_1.Get(idx, 0); }
    void SetSkillData_1(int idx, int level, bool save);
    void AddSkillData_1(int idx, int addLevel, bool save) {
        SetSkillData_1(idx, GetSkillData_1(idx) + addLevel, save);
    }
    bool IsSkillData(int idx) const { return GetSkillData_1(idx) > 0; }
    // Skill-type value times the learned level; 0 without a table row.
    int GetSkillValue(int idx) const;

    int GetSkillData_1_Count() const { return skillData1_Count; }
    // Both always write.
    void SetSkillData_1_Count(int count);
    void AddSkillData_1_Count(int add) { SetSkillData_1_Count(skillData1_Count + add); }

    void Save_SkillData();
    void Load_SkillData();

  private:
    OrderedMap<int, int> skillData_1;
    int skillData1_Count = 0;
};
