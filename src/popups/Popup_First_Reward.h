#pragma once

#include <vector>

#include "core/PopupBase.h"
#include "core/RewardData.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class Item_Reward;

// The one-time reward: a grade-4 item, gems and gold (all from the define table). It can be claimed once,
// and only by a profile whose record shows a purchase; until then the popup offers the way to the shop's gem
// group instead. The claim marks and grants in one call and shows the reward popup.
class Popup_First_Reward : public PopupBase {
  public:
    static constexpr int kEquipGrade = 4;

    engine::Ref<engine::Button> btn_Shop;
    engine::Ref<engine::Button> btn_Get;
    engine::Ref<engine::Text> lbGet;
    engine::Ref<engine::Image> spCheck;
    // Equipment, gems, gold.
    std::vector<engine::Ref<Item_Reward>> listItem;

    void ShowPopup_First_Reward();
    void OnClick_Get();
    void OnClick_Shop();

    // The bundle: the item, the gems, the gold.
    static std::vector<RewardData> GetRewards();
    // The claim is open: a purchase on record and the reward not yet taken.
    static bool IsClaimable();

    void Serialize(engine::Archive& ar) override;
};
