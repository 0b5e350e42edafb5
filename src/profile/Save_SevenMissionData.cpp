#include "profile/Save_SevenMissionData.h"

#include "profile/RecordReader.h"
#include "profile/RecordWriter.h"

namespace {

bool ReadBoolMap(const RecordValue& m, std::string_view where, RecordReader& r, OrderedMap<int, bool>& out) {
    for (const auto& [k, v] : m.items()) {
        int key = 0;
        bool flag = false;
        if (!r.IntKey(k, where, key) || !r.AsBool(v, where, flag)) return false;
        out.Set(key, flag);
    }
    return true;
}

}  // namespace

RecordValue Save_SevenMissionData::ToJson() const {
    RecordValue j = RecordValue::object();
    j["point"] = point;
    j["questData"] = RecordWriter::Map(questData);
    j["questRewardData"] = RecordWriter::Map(
        questRewardData, [](const OrderedMap<int, bool>& day) { return RecordWriter::Map(day); });
    j["pointRewardData"] = RecordWriter::Map(pointRewardData);
    j["startDate"] = RecordWriter::Date(startDate);
    return j;
}

void Save_SevenMissionData::Read(const RecordValue& j, RecordReader& r) {
    r.Int(j, "point", point);
    if (const RecordValue* m = r.ObjectField(j, "questData")) {
        for (const auto& [k, v] : m->items()) {
            int key = 0, value = 0;
            if (!r.IntKey(k, "questData", key) || !r.AsInt(v, "questData", value)) return;
            questData.Set(key, value);
        }
    }
    if (const RecordValue* m = r.ObjectField(j, "questRewardData")) {
        for (const auto& [k, v] : m->items()) {
            int day = 0;
            if (!r.IntKey(k, "questRewardData", day) || !r.IsObject(v, "questRewardData")) return;
            if (!ReadBoolMap(v, "questRewardData", r, questRewardData[day])) return;
        }
    }
    if (const RecordValue* m = r.ObjectField(j, "pointRewardData");
        m && !ReadBoolMap(*m, "pointRewardData", r, pointRewardData))
        return;
    r.Date(j, "startDate", startDate);
}
