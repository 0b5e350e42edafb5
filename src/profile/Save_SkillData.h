#pragma once

#include <string_view>

#include "profile/OrderedMap.h"
#include "profile/RecordJson.h"

class RecordReader;

// Learned skill levels and the number of skill level-ups taken.
struct Save_SkillData {
    static constexpr std::string_view Key = "Save_SkillData";

    OrderedMap<int, int> skillData_1;
    int skillData1_Count = 0;

    RecordValue ToJson() const;
    void Read(const RecordValue& j, RecordReader& r);
};
