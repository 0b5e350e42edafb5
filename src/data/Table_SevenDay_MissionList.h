#pragma once

#include <map>
#include <vector>

#include "data/TableBase.h"

namespace TableInfo {

// One mission of the seven-day event: its day, number within the day, kind, target and rewards.
struct SevenDay_MissionListInfo {
    int day = 0;
    int order = 0;
    int quest_type = 0;
    int quest_value = 0;
    int reward_gem = 0;
    int reward_point = 0;

    int GetDay() const { return day; }
    int GetOrder() const { return order; }
    int GetQuestType() const { return quest_type; }
    int GetQuestValue() const { return quest_value; }
    int GetReward_Gem() const { return reward_gem; }
    int GetReward_Point() const { return reward_point; }
};

}  // namespace TableInfo

// "SevenDay_MissionList": missions grouped by day in file order.
class Table_SevenDay_MissionList : public TableBase {
  public:
    std::map<int, std::vector<TableInfo::SevenDay_MissionListInfo>> infos;

    void jsonParse(const TextResource* resource);
    // Null when the day has no missions.
    const std::vector<TableInfo::SevenDay_MissionListInfo>* GetDayQuestList(int day) const;
    // The first mission of the day with both this order and this kind; null when none.
    const TableInfo::SevenDay_MissionListInfo* GetDayMissionInfo(int day, int order, int questType) const;
};
