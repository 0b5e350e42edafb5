#pragma once

#include "core/RewardData.h"

// Lifetime counters, and range checks for the integers that stand for goods, slots and counters in saved
// records and table cells.
enum class E_ACHIEVE : int {
    MONSTER_KILL = 1,
    GET_GOLD = 2,
    GET_GEM = 3,
    BOX_OPEN_NORMAL = 4,
    BOX_OPEN_EPIC = 5,
    DAILY_SHOP_COUNT = 6
};

inline constexpr int kGoodsCount = 5;
inline constexpr int kEquipSlotCount = 6;
// Reward index meaning "a random item" for equipment and "random kinds" for scrolls.
inline constexpr int kRandomRewardIdx = 99;

inline constexpr bool IsGoodsType(int v) {
    return v >= 0 && v < kGoodsCount;
}
inline constexpr bool IsEquipSlot(int v) {
    return v >= 0 && v < kEquipSlotCount;
}
inline constexpr bool IsAchieveType(int v) {
    return v >= 1 && v <= 6;
}
