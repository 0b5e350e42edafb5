#pragma once

#include <cstdint>

#include "profile/AchieveData.h"
#include "profile/OrderedMap.h"
#include "profile/ProfileEnums.h"
#include "profile/Save_AchieveData.h"

// Lifetime counters (monsters killed, gold and gems gained, boxes opened, daily-shop claims). Writes
// "Save_AchieveData".
class UserAchieveData {
  public:
    int64_t GetAchieveValue(E_ACHIEVE type) const;
    // Creates the counter (level 1) when absent; writes when `save`.
    void SetAchieveValue(E_ACHIEVE type, int64_t value, bool save);
    void SetAchieveValue(int type, int64_t value, bool save);
    void AddAchieveValue(E_ACHIEVE type, int64_t addValue, bool save);

    void Save_AchieveData();
    void Load_AchieveData();

  private:
    ::Save_AchieveData record_;
};
