/*
 * Builds, refreshes and scrolls the list of shop groups, and holds the payment and equipment draw
 * helpers. SetInfo creates whatever groups are missing, has each one refresh itself and stops the
 * list's movement. SetFocus depends on those groups, as it reads their laid-out positions to
 * choose a scroll target. RemoveData empties the group references, which is what makes the next
 * SetInfo build them again. The alarm, payment and draw functions work on UserData and the tables
 * and need no groups.
 */
#include "lobby/Lobby_ShopInfo.h"

#include <algorithm>
#include <cmath>

#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "lobby/BottomUI.h"
#include "lobby/Group_Box.h"
#include "lobby/Group_ChapterPack.h"
#include "lobby/Group_DailyShop.h"
#include "lobby/Group_Gem.h"
#include "lobby/Group_Gold.h"
#include "lobby/Group_LimitedDraw.h"
#include "lobby/LobbyTypes.h"
#include "profile/UserData.h"

void RegisterLobby_ShopInfo() {
    engine::TypeRegistry::Register<Lobby_ShopInfo>("Lobby_ShopInfo");
}

namespace {

// The daily slot that holds the free gem offer.
constexpr int kFreeGemSlot = 1;
// The one price type PayGems accepts.
constexpr int kGemPriceType = 0;

// The group's component built from `path` under `parent`; null (logged once) when the template lacks it.
template <class T>
T* CreateFrom(const std::string& path, engine::GameObject* parent) {
    // An instance without the wanted component is destroyed, so no stray object takes room in the
    // list. The null result leaves the group's reference empty, and the next CreateGroup tries
    // again.
    engine::GameObject* go = engine::Templates::Instantiate(path, parent);
    T* group = go ? go->GetComponent<T>() : nullptr;
    if (!group) {
        engine::LogErrorOnce("Lobby_ShopInfo." + path, "Lobby_ShopInfo: no shop group template at " + path);
        if (go) engine::GameObject::Destroy(go);
    }
    return group;
}

template <class T>
void DestroyGroup(engine::Ref<T>& group) {
    if (T* g = group.Get()) engine::GameObject::Destroy(g->gameObject());
    // Cleared at once, because CreateGroup builds a group only where its reference is empty.
    group = nullptr;
}

// How far down the list the group's top edge sits: its anchored y as the layout places a top-pivoted group,
// so the focus lands on the group's title whatever pivot its template has.
float TopY(const engine::Component* group) {
    // A top-pivoted group (pivot y 1) gives its distance unchanged. With anchored y -500, height
    // 200 and pivot y 0.5, the top edge is at 500 - 200 * 0.5 = 400.
    if (!group) return 0;
    const engine::Transform& t = group->transform();
    return std::fabs(t.anchoredPosition().y) - t.size().y * (1 - t.pivot().y);
}

}  // namespace

void Lobby_ShopInfo::Serialize(engine::Archive& ar) {
    engine::Field(ar, "pfGroup_Chapter", pfGroup_Chapter);
    engine::Field(ar, "pfGroup_DailyShop", pfGroup_DailyShop);
    engine::Field(ar, "pfGroup_SpecialEquip", pfGroup_SpecialEquip);
    engine::Field(ar, "pfGroup_Box", pfGroup_Box);
    engine::Field(ar, "pfGroup_Gem", pfGroup_Gem);
    engine::Field(ar, "pfGroup_Gold", pfGroup_Gold);
    engine::Field(ar, "scroll", scroll);
    engine::Field(ar, "layout", layout);
}

void Lobby_ShopInfo::SetBottomUI(BottomUI* bar) {
    bottomUI_ = bar;
}

// The layout's object is preferred; the scroll view's content stands in when no layout is set.
// Null when neither exists, which callers must handle.
engine::GameObject* Lobby_ShopInfo::Content() const {
    if (layout) return layout->gameObject();
    return scroll ? scroll->content.Get() : nullptr;
}

void Lobby_ShopInfo::SetInfo() {
    CreateGroup();
    RedrawInfo();
    // Ends leftover scrolling, which would carry the list away from the top where CreateGroup has
    // just put it.
    if (scroll) scroll->StopMovement();
}

// Can be called again at any time: existing groups are kept and empty references are filled. Each
// call also puts the list back at the top.
void Lobby_ShopInfo::CreateGroup() {
    engine::GameObject* content = Content();
    if (!content) return;
    // The vertical layout shows the groups in creation order.
    if (!group_ChapterPack) group_ChapterPack = CreateFrom<Group_ChapterPack>(pfGroup_Chapter, content);
    if (!group_DailyShop) group_DailyShop = CreateFrom<Group_DailyShop>(pfGroup_DailyShop, content);
    if (!group_SpecialEquip) group_SpecialEquip = CreateFrom<Group_SpecialEquip>(pfGroup_SpecialEquip, content);
    if (!group_Box) group_Box = CreateFrom<Group_Box>(pfGroup_Box, content);
    if (!group_Gem) group_Gem = CreateFrom<Group_Gem>(pfGroup_Gem, content);
    if (!group_Gold) group_Gold = CreateFrom<Group_Gold>(pfGroup_Gold, content);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    content->transform().SetAnchoredPosition({0, 0});
}

// Refreshes the groups that exist and builds none, so it does nothing before CreateGroup has run.
void Lobby_ShopInfo::RedrawInfo() {
    if (group_ChapterPack) group_ChapterPack->SetInfo(0);
    if (group_DailyShop) group_DailyShop->SetInfo();
    if (group_SpecialEquip) group_SpecialEquip->SetInfo();
    if (group_Box) group_Box->SetInfo();
    if (group_Gem) group_Gem->SetInfo();
    if (group_Gold) group_Gold->SetInfo();
}

// With content 3000 high and a view of 1200, the result is 1800.
float Lobby_ShopInfo::MaxScroll() const {
    engine::GameObject* content = Content();
    if (!content || !scroll) return 0;
    return content->transform().size().y - scroll->transform().size().y;
}

// Aims kFocusOffset above the group's top edge, so the title does not stick to the edge of the
// view. With a largest scroll of 1800, a group at 900 gives 700, one at 150 gives 0, and one at
// 2500 would give 2300 and is held at 1800.
void Lobby_ShopInfo::SetFocus(E_SHOP_FOCUS focus) {
    engine::GameObject* content = Content();
    // The daily group serves as the sign that the list has been built.
    if (!content || !group_DailyShop) return;
    // The hidden groups take no room: lay the list out as it is now before reading positions.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    const float m = MaxScroll();
    const engine::Component* target = nullptr;
    switch (focus) {
        case E_SHOP_FOCUS::DAILY:
            target = group_DailyShop.Get();
            break;
        case E_SHOP_FOCUS::BOX:
            target = group_Box.Get();
            break;
        case E_SHOP_FOCUS::GEM:
            target = group_Gem.Get();
            break;
        case E_SHOP_FOCUS::GOLD:
            target = group_Gold.Get();
            break;
        // PACK has no target and goes to the start of the list, as does a group that could not be
        // built.
        default:
            break;
    }
    float y = m < 0 ? m : 0.0f;
    if (target) {
        const float t = TopY(target) - kFocusOffset;
        y = t < 0 ? 0.0f : std::min(t, m);
    }
    // A second request during a scroll replaces the first; two tweens would both write the same
    // position.
    engine::TweenManager::KillTarget(content->transform());
    engine::TransformTween::MoveAnchoredY(content->transform(), y, kFocusTime).SetEase(engine::Ease::OutQuad);
}

void Lobby_ShopInfo::RemoveData() {
    DestroyGroup(group_ChapterPack);
    DestroyGroup(group_DailyShop);
    DestroyGroup(group_SpecialEquip);
    DestroyGroup(group_Box);
    DestroyGroup(group_Gem);
    DestroyGroup(group_Gold);
}

bool Lobby_ShopInfo::IsShopAlarm() {
    UserData& user = UserData::Instance();
    // A brand-new player, level 1 with no experience, gets no dot even when something could be
    // claimed.
    if (user.GetExp() == 0 && user.GetLevel() == 1) return false;
    if (user.GetGoods(E_GOODS::SILVER_KEY) > 0 || user.GetGoods(E_GOODS::GOLD_KEY) > 0) return true;
    UserShopData& shop = user.ShopData();
    if (shop.IsAdsGold()) return true;
    const ShopDailyData* gems = shop.GetDailyShopData(kFreeGemSlot);
    // Buy counts 0, 1 and 2 light the dot and 3 turns it off. A missing daily entry counts as
    // nothing to claim.
    return gems && gems->GetBuyCount() <= 2;
}

// Needs the tab bar but not the groups, so the dot can be updated before the shop is opened.
void Lobby_ShopInfo::RedrawAlarm() {
    BottomUI* bar = bottomUI_.Get();
    if (!bar || !bar->spShopAlarm) return;
    bar->spShopAlarm->gameObject()->SetActive(IsShopAlarm());
}

// Checks everything before taking anything, so false means the balance is unchanged. Callers may
// hand out goods only after true. A balance equal to the price is enough.
bool Lobby_ShopInfo::PayGems(const TableInfo::ShopInfo& row) {
    if (row.GetPriceType() != kGemPriceType) {
        engine::LogError("Lobby_ShopInfo: shop row " + std::to_string(row.GetIdx()) + " has price type " +
                         std::to_string(row.GetPriceType()) + ", not gems; nothing was taken");
        return false;
    }
    UserData& user = UserData::Instance();
    if (user.GetGoods(E_GOODS::GEM) < row.GetPriceValue()) {
        if (PopupManager* pm = PopupManager::Instance())
            pm->ShowPopup_Toast(LocalizationManager::Instance().GetLocal("str_toast_needgem"));
        return false;
    }
    user.AddGoods(E_GOODS::GEM, -row.GetPriceValue());
    return true;
}

std::vector<RewardData> Lobby_ShopInfo::DrawEquips(int box, int count, int eliteCount, int sGradeCount) {
    std::vector<RewardData> items = TableManager::Data_Box.GetRandomInfo(box, count, eliteCount, sGradeCount);
    // A short draw is logged, yet the items that did come are still added and returned.
    if (static_cast<int>(items.size()) < count)
        engine::LogError("Lobby_ShopInfo: box " + std::to_string(box) + " gave " + std::to_string(items.size()) +
                         " of " + std::to_string(count) + " items");
    UserEquipData& equip = UserData::Instance().EquipData();
    // The items are in the inventory by the time they are returned; a caller that adds them again
    // would double them.
    for (const RewardData& item : items) equip.AddInven(item.GetIdx(), 1, item.GetGrade());
    return items;
}
