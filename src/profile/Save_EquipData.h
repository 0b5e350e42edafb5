#pragma once

#include <memory>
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

    OrderedMap<int, int> scrollData;  // scroll kind 0-5 -> count
    // Items are shared with the live profile, which finds them by identity.
    OrderedMap<int, std::shared_ptr<EquipData>> equipData;  // slot 0-5 -> item; null for an emptied slot
    std::vector<std::shared_ptr<EquipData>> list_InvenData;
    std::vector<int> list_HighLevel;
    std::vector<int> list_HighGrade;

    RecordValue ToJson() const;
    // Also mends the marks to exactly six entries and the equipped flags to where each item sits.
    void Read(const RecordValue& j, RecordReader& r);
};
