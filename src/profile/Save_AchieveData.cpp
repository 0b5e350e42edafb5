#include "profile/Save_AchieveData.h"

#include "profile/RecordReader.h"
#include "profile/RecordWriter.h"

RecordValue Save_AchieveData::ToJson() const {
    RecordValue j = RecordValue::object();
    j["achieveData"] = RecordWriter::Map(achieveData, [](const AchieveData& a) { return a.ToJson(); });
    return j;
}

void Save_AchieveData::Read(const RecordValue& j, RecordReader& r) {
    if (const RecordValue* m = r.ObjectField(j, "achieveData")) {
        for (const auto& [k, v] : m->items()) {
            int type = 0;
            if (!r.IntKey(k, "achieveData", type, 1, 6)) return;
            if (v.is_null()) {
                r.Repaired("empty counter " + k + " dropped");
                continue;
            }
            AchieveData a;
            if (!a.Read(v, r)) return;
            achieveData.Set(type, a);
        }
    }
}
