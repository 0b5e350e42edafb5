#pragma once

// Kinds of pooled battle effect; each names a frame pattern of the effect atlas.
enum class E_BATTLE_EFF : int {
    HEAL = 0,
    BOMB = 1,
    METEOR = 2,
    METEOR_GUIDE = 3,
    THUNDER = 4,
    FIREBALL = 5,
    BLIZZARD = 6,
    FIREBALL_HIT = 7,
    ELECTRIC_1 = 8,
    ELECTRIC_2 = 9,
    ELECTRIC_3 = 10,
    ELECTRIC_CIRCLE = 11,
};
