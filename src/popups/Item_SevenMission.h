#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace TableInfo {
struct SevenDay_MissionListInfo;
}
class Item_Reward;

// One mission row of the seven-day event: the mission's points, its title, progress towards the target,
// the gem reward and the claim button. A claim adds the points, sets the claimed mark and grants the gems
// in one call (one commit), and pays once: a claimed mission or one whose target is ahead ignores the tap.
class Item_SevenMission : public engine::Component {
  public:
    engine::Ref<engine::Text> lbPoint;
    engine::Ref<engine::Text> lbTitle;
    engine::Ref<engine::Text> lbGauge;
    engine::Ref<engine::Image> gauge;
    engine::Ref<Item_Reward> itemReward;
    engine::Ref<engine::Button> btnGet;
    engine::Ref<engine::Button> btnNot;
    engine::Ref<engine::GameObject> objComplete;
    const TableInfo::SevenDay_MissionListInfo* info = nullptr;
    std::function<void()> getCB;

    static constexpr int kFlyIcons = 5;

    // Draws mission (day, order, kind); hides the row when the table has no such mission.
    void SetInfo(int day, int order, int questIdx, std::function<void()> cb);
    void OnClick_Get();
    bool IsComplete() const;
    bool IsGaugeFull() const;

    // The title's argument: the grade name (coloured) for "every slot of a grade", the short form for
    // gold, digits otherwise.
    static std::string TitleArgument(int questIdx, int target);
    // "value / target" and the fill; for "every slot of a grade" 1 or 0 of 1.
    static std::string GaugeText(int questIdx, int64_t value, int target);
    static float GaugeFill(int questIdx, int64_t value, int target);

    void Serialize(engine::Archive& ar) override;

  private:
    void ShowClaimed();
    int day_ = 0;
};
