#pragma once

#include <string>
#include <vector>

#include "core/RewardData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class ScrollRect;
class VerticalLayoutGroup;
}  // namespace engine
namespace TableInfo {
struct ShopInfo;
}
class BottomUI;
class Group_Box;
class Group_ChapterPack;
class Group_DailyShop;
class Group_Gem;
class Group_Gold;
class Group_SpecialEquip;

// The shop panel: one vertical scroll list of six groups (chapter packs, daily shop, special draw, key
// boxes, gems, gold) built on the first visit, refreshed on each, scrolled to a group on request and
// destroyed before a run. It also keeps the shop tab's red dot.
class Lobby_ShopInfo : public engine::Component {
  public:
    enum class E_SHOP_FOCUS : int { PACK = 0, DAILY = 1, BOX = 2, GEM = 3, GOLD = 4 };

    static constexpr float kFocusOffset = 200.0f;
    static constexpr float kFocusTime = 0.3f;

    std::string pfGroup_Chapter = "Prefabs/Popup/Group_ChapterPack";
    std::string pfGroup_DailyShop = "Prefabs/Popup/Group_DailyShop";
    std::string pfGroup_SpecialEquip = "Prefabs/Popup/Group_LimitedDraw";
    std::string pfGroup_Box = "Prefabs/Popup/Group_Box";
    std::string pfGroup_Gem = "Prefabs/Popup/Group_Gem";
    std::string pfGroup_Gold = "Prefabs/Popup/Group_Gold";
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::VerticalLayoutGroup> layout;
    engine::Ref<Group_ChapterPack> group_ChapterPack;
    engine::Ref<Group_DailyShop> group_DailyShop;
    engine::Ref<Group_SpecialEquip> group_SpecialEquip;
    engine::Ref<Group_Box> group_Box;
    engine::Ref<Group_Gem> group_Gem;
    engine::Ref<Group_Gold> group_Gold;

    // The tab bar whose shop dot this panel drives (handed down by the lobby).
    void SetBottomUI(BottomUI* bar);

    // Builds the missing groups, refreshes them all and stops the list; run when the tab is selected.
    void SetInfo();
    void CreateGroup();
    void RedrawInfo();
    // Scrolls to a group in 0.3 s; nothing before the tab was first built.
    void SetFocus(E_SHOP_FOCUS focus);
    // Destroys the groups (before a run); the next visit builds them again.
    void RemoveData();
    void RedrawAlarm();
    // Something in the shop can be taken now: keys, a free ad-gold claim, the free daily gems.
    static bool IsShopAlarm();

    // Takes the gem price of a fixed offer. Too few gems: the "not enough gems" toast and false. A price
    // type other than gems is refused (logged) with nothing taken.
    static bool PayGems(const TableInfo::ShopInfo& row);
    // Draws `count` items of `box` (the pity picks counted in) and adds each to the inventory at level 1.
    static std::vector<RewardData> DrawEquips(int box, int count, int eliteCount, int sGradeCount);

    void Serialize(engine::Archive& ar) override;

  private:
    engine::GameObject* Content() const;
    // The largest scroll position: content height minus the view's (negative when everything fits).
    float MaxScroll() const;

    engine::Ref<BottomUI> bottomUI_;
};
