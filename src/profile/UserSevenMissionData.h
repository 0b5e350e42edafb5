#pragma once

#include "profile/Save_SevenMissionData.h"
#include "profile/WallTime.h"

// The seven-day event's saved state: points, claimed marks and its first day (the minimum date: not
// started). Writes "Save_SevenMissionData"; the event's rules arrive with its screen.
class UserSevenMissionData {
  public:
    UserSevenMissionData() { record_.startDate = WallTime::Min(); }

    int GetPoint() const { return record_.point; }
    WallTime GetStartDate() const { return record_.startDate.value_or(WallTime::Min()); }

    void Save_SevenMissionData();
    void Load_SevenMissionData();

  private:
    ::Save_SevenMissionData record_;
};
