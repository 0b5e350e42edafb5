#pragma once

// Ball kinds. Each value is also the ball's row index in the ball table, so kinds are plain ints wherever
// the table index travels (queue entries, run records, attacks).
namespace E_BALL {
enum : int {
    ROAD = 0,
    NORMAL = 1,
    SPEAR = 2,
    SHURIKEN = 3,
    PUNCH = 4,
    ICE = 5,
    FIRE = 6,
    SPARK = 7,
    VAMPIRE = 8,
    BOMB = 9,
    BIG = 10,
    TRAP = 11,
    COPY = 12,
    HEALING = 13,
    BILND = 14,
    MAGMA = 15,
    ONLY_CRI = 16,
    METEOR = 17,
};
}  // namespace E_BALL
