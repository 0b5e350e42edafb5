#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "profile/EquipData.h"
#include "profile/OrderedMap.h"
#include "profile/RecordJson.h"

class RecordReader;

// Scrolls, the six slots, the inventory and the per-slot high-water marks.
struct Save_EquipData {
    static constexpr std::string_view Key = "Save_EquipData";
    static constexpr size_t kMaxInventory = 10000;

    OrderedMap<int, int> scrollData;                      // scroll kind 0-5 -> count
    OrderedMap<int, std::optional<EquipData>> equipData;  // slot 0-5 -> item; nullopt for an emptied slot
    std::vector<EquipData> list_InvenData;
    std::vector<int> list_HighLevel;
    std::vector<int> list_HighGrade;

    RecordValue ToJson() const;
    // Also mends the marks to exactly six entries and the equipped flags to where each item sits.
    void Read(const RecordValue& j, RecordReader& r);
};
