#pragma once

#include <cstdint>

#include "profile/ProfileServices.h"
#include "profile/WallTime.h"

namespace testing_support {

// A civil time (UTC) written out, for fixtures and cases.
inline WallTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return *WallTime::FromCivil({y, mo, d, h, mi, s});
}

// The device clock as the test moves it: the profile reads `now` from Install until Remove.
class TestClock {
  public:
    explicit TestClock(WallTime start) : now(start) {}
    void Install() {
        ProfileServices::SetClock([this] { return now; });
    }
    static void Remove() { ProfileServices::SetClock(nullptr); }
    void Advance(int64_t seconds) { now = now.AddSeconds(seconds); }

    WallTime now;
};

}  // namespace testing_support
