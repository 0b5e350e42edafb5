#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "profile/ShopDailyData.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class Item_Reward;

// One card of the daily shop. Slot 1 gives gems three times a day (the first free, then one rewarded ad
// each, five minutes apart); the other slots sell their drawn reward once a day through the purchase
// confirmation. The card keeps a copy of its offer; the profile's record is the truth and is re-read
// on every action. References are wired in its template.
class Item_DailyShop : public engine::Component {
  public:
    engine::Ref<engine::Text> lbTitle;
    engine::Ref<engine::Text> lbPrice;
    engine::Ref<engine::Text> lbAds;
    engine::Ref<engine::Text> lbAdsTimer;
    engine::Ref<engine::Text> lbDiscount;
    engine::Ref<engine::Image> spPrice;
    engine::Ref<engine::Image> spAdsIcon;
    engine::Ref<engine::Image> spSticker;
    engine::Ref<engine::GameObject> objPrice;
    engine::Ref<engine::GameObject> objComplete;
    engine::Ref<engine::GameObject> objSticker;
    engine::Ref<engine::GameObject> objAlarm;
    engine::Ref<engine::GameObject> objAds;
    engine::Ref<Item_Reward> itemReward;

    // Card index 0..5; the slot shown is `order` + 1.
    int order = 0;
    std::optional<ShopDailyData> dailyData;
    int coolTime = 0;
    float timer = 0;

    // Draws the card for `data` of slot `order` + 1.
    void SetInfo(int order, const ShopDailyData& data);
    // The buttons, the sold-out mark and the red dot from the offer's takes.
    void RedrawInfo();
    // Slot 1's ad cool-down label.
    void RedrawTime();
    // The offer can still be taken today (slot 1: fewer than three takes; others: none yet).
    bool IsBuy() const;
    void OnClick_Buy();
    // Grants slot 1's gems and counts the take.
    void SetReward();

    // The slot this card shows.
    int GetSlot() const { return order + 1; }
    // The sticker sprite of a discount percentage.
    static const char* GetStickerSprite(int discount);

    void Update() override;
    void Serialize(engine::Archive& ar) override;

  private:
    bool IsAdsSlot() const;
    // The confirmation's step after it paid and granted: counts the take.
    void OnBought();
    // Re-reads the profile's record of this card's slot.
    void Refresh();
};
