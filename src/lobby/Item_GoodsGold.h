#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace TableInfo {
struct ShopInfo;
}

// One gold offer (shop rows 101..103). The amount is the row's hours of the best chapter's idle gold, so
// it grows with progress. Row 101 is also claimed free twice a day (plainly, then after an ad) before its
// price button shows. References are wired in its template.
class Item_GoodsGold : public engine::Component {
  public:
    static constexpr int kFreeRow = 101;

    engine::Ref<engine::Text> lbTitle;
    engine::Ref<engine::Text> lbValue;
    engine::Ref<engine::Text> lbPrice;
    engine::Ref<engine::Text> lbAds;
    engine::Ref<engine::Image> spIcon;
    engine::Ref<engine::Image> spIconPrice;
    engine::Ref<engine::Image> spAlarm;
    engine::Ref<engine::GameObject> objAds;
    engine::Ref<engine::GameObject> objPrice;
    const TableInfo::ShopInfo* shopInfo = nullptr;

    void SetInfo(const TableInfo::ShopInfo* info);
    // Row 101's free button from today's free claims.
    void RedrawInfo();
    void OnClick_Buy();
    // Grants the card's gold and shows it.
    void SetReward();

    // The gold this row gives at the profile's best chapter (chapter 1 before any clear); 0 without a row.
    static int64_t GetGoldValue(const TableInfo::ShopInfo* info);

    void Serialize(engine::Archive& ar) override;

  private:
    bool IsFreeRow() const;
};
