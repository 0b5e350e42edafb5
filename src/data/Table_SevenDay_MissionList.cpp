/*
 * Groups the event missions by day and finds single missions inside a day. The mission search
 * builds on the day lookup, so an unknown day and an unmatched mission both come back as null.
 */
#include "data/Table_SevenDay_MissionList.h"

void Table_SevenDay_MissionList::jsonParse(const TextResource* resource) {
    if (!resource) return;
    SetJsonParse(*resource);
    for (int i = 0; i < GetDataCount(); ++i) {
        TableInfo::SevenDay_MissionListInfo r;
        r.day = GetData_Int(i, "day");
        r.quest_type = GetData_Int(i, "quest_type");
        // The target is read from the column "value1", not from one named after the field.
        r.quest_value = GetData_Int(i, "value1");
        r.order = GetData_Int(i, "order");
        r.reward_gem = GetData_Int(i, "reward_gem");
        r.reward_point = GetData_Int(i, "reward_point");
        infos[r.day].push_back(r);
    }
    ClearJsonData();
}

const std::vector<TableInfo::SevenDay_MissionListInfo>* Table_SevenDay_MissionList::GetDayQuestList(
    int day) const {
    auto it = infos.find(day);
    return it == infos.end() ? nullptr : &it->second;
}

const TableInfo::SevenDay_MissionListInfo* Table_SevenDay_MissionList::GetDayMissionInfo(
    int day, int order, int questType) const {
    const auto* list = GetDayQuestList(day);
    if (!list) return nullptr;
    // Order alone is not enough for a match: a mission with the right order but another kind is
    // passed over.
    for (const auto& m : *list)
        if (m.order == order && m.quest_type == questType) return &m;
    return nullptr;
}
