#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/PopupBase.h"
#include "core/RewardData.h"
#include "engine/core/Ref.h"

namespace engine {
class GridLayoutGroup;
class Image;
class Text;
}  // namespace engine
class Item_Reward;

// One page for each level gained, in the order the levels were gained, with that level's rewards (already
// granted). A page cannot be closed during its first second; closing a page shows the next one, and
// closing the last closes the popup. At most one is open: further levels join it as pages.
class Popup_LevelUp : public PopupBase {
  public:
    std::string pfItem_Reward = "Prefabs/Popup/Item_Reward";
    engine::Ref<engine::GridLayoutGroup> layout;
    engine::Ref<engine::Image> spTitle;
    engine::Ref<engine::Text> lbLevelTitle;
    engine::Ref<engine::Text> lbLevelDesc;
    engine::Ref<engine::Text> lbTap;
    std::deque<int> list_Level;
    std::deque<RewardDatas> listDatas;
    std::vector<engine::Ref<Item_Reward>> list_Reward;
    bool isHide = false;

    static constexpr float kGuardSeconds = 1.0f;

    // The queued first show: its page goes before the pages added while it waited.
    void ShowPopup_LevelUp(int level, const RewardDatas& datas);
    void AddRewardDatas(int level, const RewardDatas& datas);
    void ShowInfo();
    // Next page, or close after the last; ignored during a page's first second.
    void hidePopup() override;

    int PendingPages() const { return static_cast<int>(list_Level.size()); }

    void Serialize(engine::Archive& ar) override;
};
