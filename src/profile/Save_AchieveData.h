/*
 * Holds the lifetime counters as one saved record with its own JSON form.
 */
#pragma once

#include <string_view>

#include "profile/AchieveData.h"
#include "profile/OrderedMap.h"
#include "profile/RecordJson.h"

class RecordReader;

// Lifetime counters by E_ACHIEVE value.
struct Save_AchieveData {
    // Also the record's member name in a SaveBundle.
    static constexpr std::string_view Key = "Save_AchieveData";

    OrderedMap<int, AchieveData> achieveData;

    RecordValue ToJson() const;
    void Read(const RecordValue& j, RecordReader& r);
};
