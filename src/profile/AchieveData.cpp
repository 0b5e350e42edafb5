/*
 * Adds to the counter with a saturating sum, so it stops at the 64-bit limit instead of wrapping,
 * and converts it to and from its record.
 */
#include "profile/AchieveData.h"

#include "profile/RecordReader.h"
#include "profile/SaturatingMath.h"

void AchieveData::AddValue(int add) {
    value = SaturatingMath::Add64(value, add);
}

RecordValue AchieveData::ToJson() const {
    RecordValue j = RecordValue::object();
    j["level"] = level;
    j["value"] = value;
    return j;
}

bool AchieveData::Read(const RecordValue& v, RecordReader& r) {
    if (!r.IsObject(v, "counter")) return false;
    r.Int(v, "level", level);
    r.Int64(v, "value", value);
    return r.Ok();
}
