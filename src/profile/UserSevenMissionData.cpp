#include "profile/UserSevenMissionData.h"

#include "profile/SavedRecord.h"

void UserSevenMissionData::Save_SevenMissionData() {
    SavedRecord::Save(record_);
}

void UserSevenMissionData::Load_SevenMissionData() {
    SavedRecord::Load(record_);
}
