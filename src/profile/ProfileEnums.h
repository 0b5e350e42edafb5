#pragma once

// The small enumerations every subsystem uses to speak of goods, rewards, equipment slots and lifetime
// counters. Stored and compared as integers (saved records, table cells).

enum class E_GOODS : int { GEM = 0, GOLD = 1, ENERGY = 2, SILVER_KEY = 3, GOLD_KEY = 4 };

enum class E_REWARD : int { GOODS = 0, EXP = 1, BOX = 2, EQUIP = 3, SCROLL = 4 };

// Slot numbers; also the scroll kind that upgrades items of that slot.
enum class E_EQUIP_ORDER : int { WEAPON = 0, GLOVES = 1, NECKLACE = 2, CAP = 3, ARMOR = 4, SHOES = 5 };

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
