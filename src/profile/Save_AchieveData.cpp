/*
 * Writes and reads the counter map under one member name, which must stay the same in both
 * methods.
 */
#include "profile/Save_AchieveData.h"

#include "profile/RecordReader.h"
#include "profile/RecordWriter.h"

RecordValue Save_AchieveData::ToJson() const {
    RecordValue j = RecordValue::object();
    j["achieveData"] = RecordWriter::Value(achieveData);
    return j;
}

void Save_AchieveData::Read(const RecordValue& j, RecordReader& r) {
    r.Map(j, "achieveData", achieveData, {1, 6});
}
