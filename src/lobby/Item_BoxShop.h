#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace TableInfo {
struct ShopInfo;
}
class Group_Box;

// One box offer of the shop: a silver-key box, a gold-key box or ten gold-key boxes. It is paid with the
// offer's keys while enough are held, else with gems; the first two are also free after a rewarded ad on a
// cool-down, and every tenth paid gold-key box holds an elite item. A buy pays, counts, draws and grants in
// one call; the box opening only shows what was granted.
class Item_BoxShop : public engine::Component {
  public:
    static constexpr int kSilverBox = 201;
    static constexpr int kGoldBox = 202;
    static constexpr int kGoldBox10 = 203;

    engine::Ref<engine::Text> lbTitle;
    engine::Ref<engine::Text> lbDesc;
    engine::Ref<engine::Text> lbDesc2;
    engine::Ref<engine::Text> lbTimer;
    engine::Ref<engine::Text> lbAds;
    engine::Ref<engine::Image> spIcon;
    engine::Ref<engine::Image> spKeyIcon;
    engine::Ref<engine::Image> spAdsIcon;
    engine::Ref<engine::Button> btn_Ads;
    engine::Ref<engine::Button> btn_Buy;
    engine::Ref<engine::GameObject> objItemPrice;
    engine::Ref<engine::GameObject> objGemPrice;
    engine::Ref<engine::GameObject> objLayout;
    engine::Ref<engine::Text> lbItemPrice;
    engine::Ref<engine::Text> lbGemPrice;
    const TableInfo::ShopInfo* shopInfo = nullptr;
    float timer = 0;

    // The group redrawn after every box (handed down by the group).
    void SetGroup(Group_Box* group);

    void SetInfo(const TableInfo::ShopInfo* info);
    // The key or gem price only.
    void RedrawItemCount();
    // The countdown to the next free box.
    void RedrawTimer();
    void OnClick_Info();
    void OnClick_Buy();
    void OnClick_Ads();

    // Keys one opening of the row takes (10 for the ten-box offer).
    static int NeedKeys(int shopIdx);

    void Update() override;
    void Serialize(engine::Archive& ar) override;

  private:
    // The free box of the row's box after a successful ad.
    void GrantFreeBox();
    // Gives the drawn items at level 1, opens the box and redraws the cards.
    void Open(int boxIdx, int count, int elite);
    void Redraw();

    engine::Ref<Group_Box> group_;
};
