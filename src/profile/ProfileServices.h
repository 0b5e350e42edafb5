#pragma once

#include <functional>

#include "profile/WallTime.h"

namespace engine {
class PreferenceStore;
}
class ProfileTables;
class ProfileEvents;

// Where the profile reaches outside itself: the preference store, the design tables, the screens and the
// wall clock. Bound once at start-up; the objects must outlive their use. Until bound, the store is
// absent (reads are empty, writes are dropped with an error), the tables answer nothing, notifications
// go nowhere and the clock is the device's.
class ProfileServices {
  public:
    static void SetStore(engine::PreferenceStore* store);
    static void SetTables(const ProfileTables* tables);
    static void SetEvents(ProfileEvents* events);
    // An empty function restores the device clock.
    static void SetClock(std::function<WallTime()> now);

    static engine::PreferenceStore* Store();
    static const ProfileTables& Tables();
    static ProfileEvents& Events();
    static WallTime Now();

    static int Define(const char* key);
};
