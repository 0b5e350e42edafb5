/*
 * Saves a ball's kind and level; reading sets the use count back to 0, because the record does not
 * carry it.
 */
#include "profile/IdxLevelData.h"

#include "profile/RecordReader.h"

RecordValue IdxLevelData::ToJson() const {
    RecordValue j = RecordValue::object();
    j["idx"] = idx;
    j["level"] = level;
    return j;
}

bool IdxLevelData::Read(const RecordValue& v, RecordReader& r) {
    if (!r.IsObject(v, "ball")) return false;
    r.Int(v, "idx", idx);
    r.Int(v, "level", level);
    count = 0;
    return r.Ok();
}
