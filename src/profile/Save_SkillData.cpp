/*
 * Saves and loads the skill levels and the level-up count.
 */
#include "profile/Save_SkillData.h"

#include "profile/RecordReader.h"
#include "profile/RecordWriter.h"

RecordValue Save_SkillData::ToJson() const {
    RecordValue j = RecordValue::object();
    j["skillData_1"] = RecordWriter::Value(skillData_1);
    j["skillData1_Count"] = skillData1_Count;
    return j;
}

void Save_SkillData::Read(const RecordValue& j, RecordReader& r) {
    r.Map(j, "skillData_1", skillData_1);
    // The count is stored on its own and is not checked against the levels in the map.
    r.Int(j, "skillData1_Count", skillData1_Count);
}
