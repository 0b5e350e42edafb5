/*
 * Drives a chain of tutorial steps, each one a popup that lights a control found in the lobby, the
 * battle HUD or another popup. ShowPopup_Tutorial looks the control up, moves the hole over it and
 * arms the hole's button. OnClick_FocusTouch disarms it, calls the control's own handler and then
 * either closes or lets NextAfter open the following step after a pause. The lookups run afresh at
 * each use and give null when a link is missing, so no pointer to a control is kept between
 * placing and tapping.
 */
#include "popups/Popup_Tutorial.h"

#include <algorithm>

#include "battle/GameScene.h"
#include "battle/hud/IngameUI.h"
#include "battle/popups/Popup_SpeedAds.h"
#include "core/PopupManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "lobby/BottomUI.h"
#include "lobby/Group_Box.h"
#include "lobby/Item_BoxShop.h"
#include "lobby/Item_Equip.h"
#include "lobby/Lobby.h"
#include "lobby/Lobby_InvenInfo.h"
#include "lobby/Lobby_ShopInfo.h"
#include "lobby/Lobby_SkillInfo.h"
#include "popups/Popup_EquipInfo.h"
#include "popups/PopupsTypes.h"
#include "profile/UserData.h"

void RegisterPopup_Tutorial() {
    engine::TypeRegistry::Register<Popup_Tutorial>("Popup_Tutorial")
        .Method("OnClick_FocusTouch", &Popup_Tutorial::OnClick_FocusTouch)
        .Method("OnClick_Touch", &Popup_Tutorial::OnClick_Touch);
}

namespace {

using E_TUTORIAL = Popup_Tutorial::E_TUTORIAL;
using E_MENU = BottomUI::E_MENU;

constexpr float kMenuWidth = 200;
constexpr float kMenuHeight = 180;
constexpr float kTileSize = 160;
// Added once to the full width and height, not per side: a 300 by 100 button gets a 320 by 120
// hole.
constexpr float kButtonMargin = 20;
constexpr float kMenuHandDegrees = -230;

Lobby* TheLobby() { return Lobby::Find(); }

BottomUI* TabBar() {
    Lobby* lobby = TheLobby();
    return lobby ? lobby->bottomUI.Get() : nullptr;
}

// The enum value doubles as the index into list_btnMenu, so the two orders must match. An index
// past the end gives null, which the caller treats as a missing control.
engine::Button* MenuButton(E_MENU menu) {
    BottomUI* bar = TabBar();
    const auto i = static_cast<size_t>(menu);
    return bar && i < bar->list_btnMenu.size() ? bar->list_btnMenu[i].Get() : nullptr;
}

Item_BoxShop* FirstBox() {
    Lobby* lobby = TheLobby();
    Lobby_ShopInfo* shop = lobby ? lobby->lobby_shop.Get() : nullptr;
    Group_Box* group = shop ? shop->group_Box.Get() : nullptr;
    return group && !group->listBox.empty() ? group->listBox[0].Get() : nullptr;
}

Item_Equip* FirstTile() {
    Lobby* lobby = TheLobby();
    Lobby_InvenInfo* inven = lobby ? lobby->lobby_inven.Get() : nullptr;
    return inven ? inven->GetInvenItem() : nullptr;
}

Lobby_SkillInfo* SkillTab() {
    Lobby* lobby = TheLobby();
    return lobby ? lobby->lobby_skill.Get() : nullptr;
}

IngameUI* Hud() {
    GameScene* game = GameScene::Instance();
    return game ? game->ingameUI.Get() : nullptr;
}

Popup_EquipInfo* EquipCard() {
    PopupManager* pm = PopupManager::Instance();
    return pm ? pm->FindPopup<Popup_EquipInfo>() : nullptr;
}

Popup_SpeedAds* SpeedOffer() {
    PopupManager* pm = PopupManager::Instance();
    return pm ? pm->FindPopup<Popup_SpeedAds>() : nullptr;
}

// The control a step lights; null when it is not there to press.
engine::Button* TargetButton(E_TUTORIAL type) {
    switch (type) {
        case E_TUTORIAL::CLICK_MENU_SHOP: return MenuButton(E_MENU::SHOP);
        case E_TUTORIAL::CLICK_MENU_INVEN: return MenuButton(E_MENU::EQUIP);
        case E_TUTORIAL::CLICK_MENU_SKILL: return MenuButton(E_MENU::SKILL);
        case E_TUTORIAL::CLICK_SHOP_BOX_1: {
            Item_BoxShop* box = FirstBox();
            return box ? box->btn_Buy.Get() : nullptr;
        }
        case E_TUTORIAL::CLICK_POPUP_EQUIP: {
            Popup_EquipInfo* card = EquipCard();
            return card ? card->btnEquip.Get() : nullptr;
        }
        case E_TUTORIAL::CLICK_SKILL: {
            Lobby_SkillInfo* tab = SkillTab();
            return tab ? tab->btnSkill1_LevelUp.Get() : nullptr;
        }
        case E_TUTORIAL::CLICK_BOOST: {
            IngameUI* hud = Hud();
            return hud ? hud->btnSpeed.Get() : nullptr;
        }
        case E_TUTORIAL::CLICK_POPUP_BOOST: {
            Popup_SpeedAds* offer = SpeedOffer();
            return offer ? offer->btnSpeed.Get() : nullptr;
        }
        // The inventory tile is an Item_Equip, not a Button, so this step has no answer here;
        // placing and tapping go through FirstTile instead.
        case E_TUTORIAL::CLICK_INVEN_ITEM: break;
    }
    return nullptr;
}

// Accepts null. activeInHierarchy is also false when a parent is switched off, so a control on a
// hidden tab counts as missing.
bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

// Takes the middle of the rectangle from local to world space, so the hole is centred on the
// control even when its pivot sits at an edge.
engine::Vec3 WorldCentre(const engine::Transform& tr) {
    const engine::Vec2 p = tr.TransformPoint(tr.rect().center());
    return {p.x, p.y, 0};
}

void OpenMenu(E_MENU menu) {
    if (BottomUI* bar = TabBar()) bar->OnClick_Menu(static_cast<int>(menu));
}

}  // namespace

void Popup_Tutorial::Serialize(engine::Archive& ar) {
    engine::Field(ar, "parentMask", parentMask);
    engine::Field(ar, "rectMask", rectMask);
    engine::Field(ar, "spHand", spHand);
}

engine::Button* Popup_Tutorial::HoleButton() const {
    return rectMask ? rectMask->GetComponent<engine::Button>() : nullptr;
}

bool Popup_Tutorial::IsFocusLive() const {
    engine::Button* hole = HoleButton();
    return hole && hole->interactable() && !isClosing();
}

void Popup_Tutorial::SetFocusLive(bool live) {
    if (engine::Button* hole = HoleButton()) hole->SetInteractable(live);
}

void Popup_Tutorial::SetHoleSize(float width, float height) {
    if (rectMask) rectMask->transform().SetSizeDelta({width, height});
}

void Popup_Tutorial::Place(const engine::Vec3& worldPos, float width, float height) {
    if (parentMask) parentMask->transform().SetPosition(worldPos);
    SetHoleSize(width, height);
}

// Measures the hand in world space against this popup's own rectangle, so it must run after the
// hole is placed and the hand turned. The minimum and maximum go over all four corners because a
// rotated hand has no fixed leftmost one. For example, a hand spanning 900 to 1100 on a screen
// ending at 1080 gets its parent's x scale set to -1. The mirrored position is not measured again.
void Popup_Tutorial::KeepHandOnScreen() {
    engine::Transform* handParent = spHand ? spHand->transform().parent() : nullptr;
    if (!handParent) return;
    // A mirror left from an earlier call would distort the measurement, so the scale goes back to
    // normal first.
    handParent->SetLocalScale({1, 1, 1});
    engine::Vec2 hand[4], screen[4];
    spHand->transform().GetWorldCorners(hand);
    transform().GetWorldCorners(screen);
    float minX = hand[0].x, maxX = hand[0].x;
    for (const engine::Vec2& c : hand) minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    if (minX < screen[0].x || maxX > screen[2].x) handParent->SetLocalScale({-1, 1, 1});
}

// Resets size, hand and focus, then places the hole by kind of step. In the switch, return means
// the hole was placed, while break means the control is missing or hidden and leads to the
// hidePopup at the end. A new step that needs special placing gets its own case; one with a plain
// button only needs an entry in TargetButton.
void Popup_Tutorial::ShowPopup_Tutorial(E_TUTORIAL type) {
    tutoType = type;
    SetDontBackButton(true);
    SetHoleSize(kMenuWidth, kMenuHeight);
    engine::Transform* handParent = spHand ? spHand->transform().parent() : nullptr;
    if (handParent) handParent->SetLocalRotation(0);
    if (spHand) spHand->gameObject()->SetActive(true);
    SetFocusLive(true);

    switch (type) {
        case E_TUTORIAL::CLICK_MENU_SHOP:
        case E_TUTORIAL::CLICK_MENU_INVEN:
        case E_TUTORIAL::CLICK_MENU_SKILL: {
            engine::Button* tab = TargetButton(type);
            if (!Shown(tab)) break;
            Place(WorldCentre(tab->transform()), kMenuWidth, kMenuHeight);
            // The turn comes before KeepHandOnScreen, which has to measure the hand at its final
            // angle.
            if (handParent) handParent->SetLocalRotation(kMenuHandDegrees);
            KeepHandOnScreen();
            return;
        }
        case E_TUTORIAL::CLICK_INVEN_ITEM: {
            Item_Equip* tile = FirstTile();
            if (!Shown(tile)) break;
            Place(WorldCentre(tile->transform()), kTileSize, kTileSize);
            KeepHandOnScreen();
            return;
        }
        // Covers the box, equip, skill and both boost steps, whose hole follows the size of the
        // button itself.
        default: {
            engine::Button* button = TargetButton(type);
            if (!Shown(button)) break;
            const engine::Rect r = button->transform().rect();
            Place(WorldCentre(button->transform()), r.width + kButtonMargin, r.height + kButtonMargin);
            KeepHandOnScreen();
            return;
        }
    }
    // The step's control is not there: the chain ends here.
    hidePopup();
}

void Popup_Tutorial::OnClick_Touch() {}

void Popup_Tutorial::OnClick_FocusTouch() {
    // Only the first tap of a step counts: a second one would start a second timer or press twice.
    if (!IsFocusLive()) return;
    // Switched off before any handler runs, so a tap arriving during the pause or the closing is
    // dropped by the check above. Only ShowPopup_Tutorial arms the hole again.
    SetFocusLive(false);

    // Hides hole and hand for the pause, so nothing is lit while the next control comes up. The
    // pause gives the tab or popup just opened time to appear before ShowPopup_Tutorial looks for
    // its control.
    auto pauseThen = [this](float seconds, E_TUTORIAL next) {
        SetHoleSize(0, 0);
        if (spHand) spHand->gameObject()->SetActive(false);
        NextAfter(seconds, next);
    };
    PopupManager* pm = PopupManager::Instance();
    switch (tutoType) {
        case E_TUTORIAL::CLICK_MENU_SHOP: {
            OpenMenu(E_MENU::SHOP);
            Lobby* lobby = TheLobby();
            // Brings the boxes into focus, since the next step lights the first of them.
            if (Lobby_ShopInfo* shop = lobby ? lobby->lobby_shop.Get() : nullptr)
                shop->SetFocus(Lobby_ShopInfo::E_SHOP_FOCUS::BOX);
            pauseThen(kLongPause, E_TUTORIAL::CLICK_SHOP_BOX_1);
            return;
        }
        case E_TUTORIAL::CLICK_SHOP_BOX_1:
            if (Item_BoxShop* box = FirstBox()) box->OnClick_Buy();
            hidePopup();
            return;
        case E_TUTORIAL::CLICK_MENU_INVEN:
            OpenMenu(E_MENU::EQUIP);
            pauseThen(kShortPause, E_TUTORIAL::CLICK_INVEN_ITEM);
            return;
        case E_TUTORIAL::CLICK_INVEN_ITEM:
            if (Item_Equip* tile = FirstTile()) tile->OnClick_Equip();
            pauseThen(kLongPause, E_TUTORIAL::CLICK_POPUP_EQUIP);
            return;
        case E_TUTORIAL::CLICK_POPUP_EQUIP:
            if (Popup_EquipInfo* card = EquipCard()) card->OnClick_Equip();
            hidePopup();
            // The chain goes on to the skill tab only while this count is zero or less; with a
            // count of 1 it ends here. This step is closed before the next one opens.
            if (pm && UserData::Instance().SkillData().GetSkillData_1_Count() <= 0)
                pm->ShowPopup_Tutorial(E_TUTORIAL::CLICK_MENU_SKILL);
            return;
        case E_TUTORIAL::CLICK_MENU_SKILL:
            OpenMenu(E_MENU::SKILL);
            pauseThen(kShortPause, E_TUTORIAL::CLICK_SKILL);
            return;
        case E_TUTORIAL::CLICK_SKILL:
            if (Lobby_SkillInfo* tab = SkillTab()) tab->OnClick_Skill1_LevelUp();
            hidePopup();
            return;
        case E_TUTORIAL::CLICK_BOOST:
            // With ads removed there is no offer to show, so the speed button is pressed directly
            // and the chain ends without CLICK_POPUP_BOOST.
            if (UserData::Instance().IsRemoveAds()) {
                if (IngameUI* hud = Hud()) hud->OnClick_Speed();
                hidePopup();
                return;
            }
            if (pm) pm->ShowPopup_SpeedAds(true);
            // The hole stays lit but takes no further tap.
            NextAfter(kShortPause, E_TUTORIAL::CLICK_POPUP_BOOST);
            return;
        case E_TUTORIAL::CLICK_POPUP_BOOST:
            if (Popup_SpeedAds* offer = SpeedOffer()) offer->OnClick_ADS();
            hidePopup();
            return;
    }
}

// The tween from 0 to 1 has no setter and serves purely as a timer. If the popup is already
// closing when it completes, the next step is not opened either, so closing a step during its
// pause ends the chain.
void Popup_Tutorial::NextAfter(float seconds, E_TUTORIAL next) {
    // Linked to this popup, so the timer dies with it and never closes a destroyed popup.
    engine::Tween::Value(0, 1, seconds, nullptr).SetLink(this).OnComplete([this, next] {
        if (isClosing()) return;
        hidePopup();
        if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_Tutorial(next);
    });
}
