#pragma once

#include <optional>
#include <string_view>

#include "profile/RecordJson.h"
#include "profile/WallTime.h"

class RecordReader;

// The game clock and the energy timer.
struct Save_GameTimeData {
    static constexpr std::string_view Key = "Save_GameTimeData";

    std::optional<WallTime> gameTime;
    int energyTimer = 0;  // seconds until the next energy point

    RecordValue ToJson() const;
    void Read(const RecordValue& j, RecordReader& r);
};
