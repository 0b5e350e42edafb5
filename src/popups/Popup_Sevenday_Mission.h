#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/PopupBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class ScrollRect;
class Text;
}  // namespace engine
class Item_Days;
class Item_MissionRewardIcon;
class Item_SevenMission;

// The seven-day event: seven day tabs (locked until the event reaches them), the selected day's missions
// with their progress and claims, the event-point gauge with its chests, and the time left. Every claim
// writes the profile at once; closing only refreshes the lobby's event dot. The countdown runs on frame
// time from the value computed when the popup opened.
class Popup_Sevenday_Mission : public PopupBase {
  public:
    static constexpr int kGaugeSteps = 8;

    std::string pfItemQuest = "Prefabs/Popup/Item_SevenMission";
    engine::Ref<engine::Image> gauge;
    engine::Ref<engine::Text> lbTotalPoint;
    engine::Ref<engine::Text> lbRemainTime;
    engine::Ref<engine::ScrollRect> scroll;
    std::vector<engine::Ref<Item_MissionRewardIcon>> listPointReward;
    std::vector<engine::Ref<Item_Days>> listDays;
    std::vector<engine::Ref<Item_SevenMission>> listMission;
    int selectDay = 1;
    int64_t remianTime = 0;
    float timer = 0;

    void ShowPopup_Sevenday_Mission(int day);
    void Day_CB(int day);
    void RedrawPoint();
    void RedrawList();
    void RedrawPointReward();
    void CheckDayAlarm();
    void RedrawTimer();
    void hidePopup() override;

    // Eight equal sections, each filled linearly between its thresholds (a step without a threshold takes
    // the one before it). A section whose thresholds are equal counts as full.
    static float GaugeFill(int point, const std::array<std::optional<int>, kGaugeSteps>& thresholds);

    void Update() override;
    void Serialize(engine::Archive& ar) override;

  private:
    void SelectTab(int day);
};
