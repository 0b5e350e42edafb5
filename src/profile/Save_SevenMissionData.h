#pragma once

#include <optional>
#include <string_view>

#include "profile/OrderedMap.h"
#include "profile/RecordJson.h"
#include "profile/WallTime.h"

class RecordReader;

// The seven-day event: points, claimed marks and the first day.
struct Save_SevenMissionData {
    static constexpr std::string_view Key = "Save_SevenMissionData";

    int point = 0;
    OrderedMap<int, int> questData;
    OrderedMap<int, OrderedMap<int, bool>> questRewardData;  // day -> mission order -> claimed
    OrderedMap<int, bool> pointRewardData;
    std::optional<WallTime> startDate;

    RecordValue ToJson() const;
    void Read(const RecordValue& j, RecordReader& r);
};
