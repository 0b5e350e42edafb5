/*
 * Keeps the counters in one record, which is saved as a whole. AddAchieveValue reads the current
 * value, adds with saturation and passes the sum to SetAchieveValue, which checks the type and
 * creates a missing counter.
 */
#include "profile/UserAchieveData.h"

#include "engine/Log.h"
#include "profile/SaturatingMath.h"
#include "profile/Save_AchieveData.h"
#include "profile/SavedRecord.h"

int64_t UserAchieveData::GetAchieveValue(E_ACHIEVE type) const {
    const AchieveData* a = record_.achieveData.Find(static_cast<int>(type));
    return a ? a->GetValue() : 0;
}

void UserAchieveData::SetAchieveValue(E_ACHIEVE type, int64_t value, bool save) {
    SetAchieveValue(static_cast<int>(type), value, save);
}

void UserAchieveData::SetAchieveValue(int type, int64_t value, bool save) {
    if (!IsAchieveType(type)) {
        engine::LogError("Counter " + std::to_string(type) + " does not exist");
        return;
    }
    AchieveData* a = record_.achieveData.Find(type);
    // Takes the address of the entry inside the map, so that SetValue below changes the record and
    // not a copy.
    if (!a) a = &record_.achieveData.Set(type, AchieveData());
    a->SetValue(value);
    if (save) Save_AchieveData();
}

void UserAchieveData::AddAchieveValue(E_ACHIEVE type, int64_t addValue, bool save) {
    SetAchieveValue(type, SaturatingMath::Add64(GetAchieveValue(type), addValue), save);
}

void UserAchieveData::Save_AchieveData() {
    SavedRecord::Save(record_);
}

void UserAchieveData::Load_AchieveData() {
    SavedRecord::Load(record_);
}
