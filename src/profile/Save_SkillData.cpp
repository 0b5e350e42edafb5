#include "profile/Save_SkillData.h"

#include "profile/RecordReader.h"
#include "profile/RecordWriter.h"

RecordValue Save_SkillData::ToJson() const {
    RecordValue j = RecordValue::object();
    j["skillData_1"] = RecordWriter::Map(skillData_1);
    j["skillData1_Count"] = skillData1_Count;
    return j;
}

void Save_SkillData::Read(const RecordValue& j, RecordReader& r) {
    if (const RecordValue* m = r.ObjectField(j, "skillData_1")) {
        for (const auto& [k, v] : m->items()) {
            int idx = 0, level = 0;
            if (!r.IntKey(k, "skillData_1", idx) || !r.AsInt(v, "skillData_1", level)) return;
            skillData_1.Set(idx, level);
        }
    }
    r.Int(j, "skillData1_Count", skillData1_Count);
}
