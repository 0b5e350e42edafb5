#pragma once

#include <climits>
#include <cstdint>

// Additions of profile amounts that stop at the ends of their type instead of wrapping.
struct SaturatingMath {
    static int64_t Add64(int64_t a, int64_t b) {
        int64_t r;
        if (__builtin_add_overflow(a, b, &r)) return b > 0 ? INT64_MAX : INT64_MIN;
        return r;
    }
    static int Add32(int a, int b) {
        int r;
        if (__builtin_add_overflow(a, b, &r)) return b > 0 ? INT_MAX : INT_MIN;
        return r;
    }
};
