#pragma once

#include <cstdint>

#include "profile/Save_SevenMissionData.h"
#include "profile/WallTime.h"

// Mission kinds of the seven-day event (the mission table's quest_type). Kinds not listed read 0.
enum class E_QUEST_TYPE : int {
    LOGIN = 1,
    CHAPTER = 2,
    LEVEL = 3,
    SKILL_LEVEL = 4,
    EQUIP_ALL_GRADE = 7,
    EQUIP_ALL_LEVEL = 8,
    MONSTER_KILL = 9,
    TOTAL_GOLD = 10,
    TOTAL_GEM = 11,
    BOX_OPEN_NORMAL = 12,
    BOX_OPEN_EPIC = 13,
    DAILY_SHOP_COUNT = 14,
    EQUIP_GRADE_COUNT_NORMAL = 101,
    EQUIP_GRADE_COUNT_GOOD = 102,
    EQUIP_GRADE_COUNT_RARE = 103,
    EQUIP_GRADE_COUNT_EPIC = 104,
    EQUIP_LEVEL_COUNT_2 = 201,
    EQUIP_LEVEL_COUNT_5 = 202,
    EQUIP_LEVEL_COUNT_8 = 203,
    EQUIP_LEVEL_COUNT_10 = 204,
    EQUIP_LEVEL_COUNT_15 = 205,
    EQUIP_LEVEL_COUNT_22 = 206,
    EQUIP_LEVEL_COUNT_25 = 207,
};

// The seven-day event: its first day (the minimum date: not started), the points collected and the claimed
// marks of missions and point chests. Progress is not stored: a mission is reached when the live value of
// its kind (the profile's level, chapters, equipment marks and lifetime counters) reaches its target. The
// event's days follow the calendar date of the game clock. Every change writes "Save_SevenMissionData".
class UserSevenMissionData {
  public:
    static constexpr int kEventDays = 7;

    UserSevenMissionData() { record_.startDate = WallTime::Min(); }

    bool IsStartSevenMission() const;
    // Starts the event today (midnight of the game clock's date) unless it already started; writes.
    void StartSevenMission();
    WallTime GetStartDate() const { return record_.startDate.value_or(WallTime::Min()); }
    // Midnight seven days after the first day.
    WallTime GetEndDate() const;
    // The game clock is past the end date.
    bool IsEndSevenMission() const;
    // The event day: 1 on the first day (and whenever the first day is later than today), then one more
    // per calendar day; 8 from the end date on.
    int GetMissionLoginCount() const;

    int GetPoint() const { return record_.point; }
    void AddPoint(int addPoint);

    bool IsQuestRewardData(int day, int order) const;
    void SetQuestRewardData(int day, int order, bool isGet);
    bool IsPointRewardData(int order) const;
    void SetPointRewardData(int order, bool isGet);

    // The current value of a mission kind; `questValue` is not used.
    int64_t GetQuestValue(int questIdx, int questValue = 0) const;
    // The mission table has (day, order, kind) and the kind's value reaches its target.
    bool IsDayQuestClear(int day, int order, int questIdx, int questValue = 0) const;

    void Save_SevenMissionData();
    void Load_SevenMissionData();

  private:
    ::Save_SevenMissionData record_;
};
