/*
 * Converts one shop slot to and from a JSON object with the same eight names both ways, refusing a
 * value that is not an object before it reads a field.
 */
#include "profile/ShopDailyData.h"

#include "profile/RecordReader.h"

RecordValue ShopDailyData::ToJson() const {
    RecordValue j = RecordValue::object();
    j["type"] = type;
    j["idx"] = idx;
    j["value"] = value;
    j["grade"] = grade;
    j["priceType"] = priceType;
    j["priceValue"] = priceValue;
    j["buyCount"] = buyCount;
    j["discount"] = discount;
    return j;
}

bool ShopDailyData::Read(const RecordValue& v, RecordReader& r) {
    if (!r.IsObject(v, "daily slot")) return false;
    r.Int(v, "type", type);
    r.Int(v, "idx", idx);
    r.Int(v, "value", value);
    r.Int(v, "grade", grade);
    r.Int(v, "priceType", priceType);
    r.Int(v, "priceValue", priceValue);
    r.Int(v, "buyCount", buyCount);
    r.Int(v, "discount", discount);
    // Members may already be partly filled when this is false.
    return r.Ok();
}
