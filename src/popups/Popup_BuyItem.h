#pragma once

#include <functional>

#include "core/PopupBase.h"
#include "core/RewardData.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class Item_Reward;

// Confirms buying one shop offer for gems or gold. Buying checks the wallet, takes the price and grants the
// offer in one call (one commit), shows it in the reward popup, runs the caller's callback and closes. A
// short wallet shows a toast and an unknown price type is logged; both leave the wallet and the popup as
// they were.
class Popup_BuyItem : public PopupBase {
  public:
    engine::Ref<engine::Text> lbTitle;
    engine::Ref<engine::Text> lbValue;
    engine::Ref<engine::Text> lbPrice;
    engine::Ref<engine::Image> spPrice;
    engine::Ref<Item_Reward> itemReward;
    int priceType = 0;
    int priceValue = 0;
    RewardData rData;
    std::function<void()> buyCB;

    void ShowPopup_BuyItem(const RewardData& data, int pType, int pValue, std::function<void()> cb);
    void OnClick_Buy();

    void Serialize(engine::Archive& ar) override;
};
