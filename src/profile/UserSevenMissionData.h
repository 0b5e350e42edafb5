#pragma once

#include "profile/OrderedMap.h"
#include "profile/WallTime.h"

// The seven-day event's saved state: points, claimed marks and its first day (the minimum date: not
// started). Writes "Save_SevenMissionData"; the event's rules arrive with its screen.
class UserSevenMissionData {
  public:
    int GetPoint() const { return point; }
    WallTime GetStartDate() const { return startDate; }

    void Save_SevenMissionData();
    void Load_SevenMissionData();

  private:
    OrderedMap<int, int> questData;
    OrderedMap<int, OrderedMap<int, bool>> questRewardData;
    OrderedMap<int, bool> pointRewardData;
    int point = 0;
    WallTime startDate;
};
