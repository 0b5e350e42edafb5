/*
 * Holds the offline start and quick-claim state as one saved record with its own JSON form.
 */
#pragma once

#include <optional>
#include <string_view>

#include "profile/RecordJson.h"
#include "profile/WallTime.h"

class RecordReader;

// Start of offline-reward accumulation and today's quick-offline claims.
struct Save_OfflineData {
    static constexpr std::string_view Key = "Save_OfflineData";

    // Unset is written as null, and SaveBundle::Restore then has nothing to clamp.
    std::optional<WallTime> offlineTime;
    bool isOfflineFastAds = false;
    int offlineFastCount = 0;

    RecordValue ToJson() const;
    void Read(const RecordValue& j, RecordReader& r);
};
