#include "profile/UserSevenMissionData.h"

#include "profile/Save_SevenMissionData.h"
#include "profile/SavedRecord.h"

void UserSevenMissionData::Save_SevenMissionData() {
    ::Save_SevenMissionData rec;
    rec.point = point;
    rec.questData = questData;
    rec.questRewardData = questRewardData;
    rec.pointRewardData = pointRewardData;
    rec.startDate = startDate;
    SavedRecord::Save(rec);
}

void UserSevenMissionData::Load_SevenMissionData() {
    ::Save_SevenMissionData rec;
    if (SavedRecord::Load(rec) != RecordLoad::Loaded) return;
    point = rec.point;
    questData = rec.questData;
    questRewardData = rec.questRewardData;
    pointRewardData = rec.pointRewardData;
    startDate = rec.startDate.value_or(WallTime::Min());
}
