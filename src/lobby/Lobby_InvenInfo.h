#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BottomUI;

// The equipment panel. Its tiles arrive with the equipment screens; for now it keeps the merge counts
// behind the equipment tab's red dot.
class Lobby_InvenInfo : public engine::Component {
  public:
    // Equipment index -> grade -> count of owned items.
    using AlarmData = std::map<int, std::map<int, int>>;

    // The tab bar whose equipment dot this panel drives (handed down by the lobby).
    void SetBottomUI(BottomUI* bar);

    void SetInfo();
    void RemoveData();
    // Recounts the owned items and lights the dots where three of a kind, or grade-4 pairs, are held.
    void CheckEquipAlarm();
    // Whether an item of this index and grade can merge, by the last count.
    bool IsEquipAlarm(int idx, int grade) const;
    const AlarmData& GetAlarmData() const { return alarm_equip; }
    // The dots were lit by the last count.
    bool IsAlarmShown() const { return alarmShown_; }

  private:
    // The grade-4 items held across the slot type of `idx`'s row; -1 when the index has no row.
    int GradeFourInSlotType(int idx) const;

    AlarmData alarm_equip;
    bool alarmShown_ = false;
    engine::Ref<BottomUI> bottomUI_;
};
