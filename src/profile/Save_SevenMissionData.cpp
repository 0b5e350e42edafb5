/*
 * Saves and loads the event's points, claim maps and first day, using the same member names both
 * ways.
 */
#include "profile/Save_SevenMissionData.h"

#include "profile/RecordReader.h"
#include "profile/RecordWriter.h"

RecordValue Save_SevenMissionData::ToJson() const {
    RecordValue j = RecordValue::object();
    j["point"] = point;
    j["questData"] = RecordWriter::Value(questData);
    // The nested map is written recursively: day 1, mission 2 claimed gives {"1": {"2": true}}.
    j["questRewardData"] = RecordWriter::Value(questRewardData);
    j["pointRewardData"] = RecordWriter::Value(pointRewardData);
    j["startDate"] = RecordWriter::Date(startDate);
    return j;
}

void Save_SevenMissionData::Read(const RecordValue& j, RecordReader& r) {
    r.Int(j, "point", point);
    // None of the three maps is given a key range here.
    r.Map(j, "questData", questData);
    r.Map(j, "questRewardData", questRewardData);
    r.Map(j, "pointRewardData", pointRewardData);
    r.Date(j, "startDate", startDate);
}
