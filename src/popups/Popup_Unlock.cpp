/*
 * Plays the unlocking of a lobby tab in two routines that share isAni and the handle ani_.
 * StartLockAni shakes the lock, opens it, fades it out and then shows the text; a tap after that
 * starts StartFlyAni, which sends the icon to its tab button and refreshes the bar. SHOP then goes
 * round again as SKILL in the same popup, while SKILL and EQUIP open a tutorial step and close.
 * isAni is set while either routine runs, and OnClick_Close ignores taps until it clears.
 */
#include "popups/Popup_Unlock.h"

#include "core/GameResources.h"
#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/BottomUI.h"
#include "lobby/Lobby.h"
#include "popups/PopupsTypes.h"
#include "popups/Popup_Tutorial.h"

void RegisterPopup_Unlock() {
    engine::TypeRegistry::Register<Popup_Unlock>("Popup_Unlock").Method("OnClick_Close", &Popup_Unlock::OnClick_Close);
}

namespace {

constexpr engine::Color kGrey{0.45f, 0.45f, 0.45f, 1};
constexpr float kIconScale = 2.0f;
constexpr engine::Vec2 kIconPos{0, 170};
constexpr float kLockScale = 1.5f;
constexpr float kOpenLockScale = 2.5f;
constexpr float kShakeDegrees = 15.0f;

void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

BottomUI* TabBar() {
    Lobby* lobby = Lobby::Find();
    return lobby ? lobby->bottomUI.Get() : nullptr;
}

}  // namespace

const char* Popup_Unlock::IconSprite(E_UNLOCK type) {
    switch (type) {
        case E_UNLOCK::SHOP: return "Icon_Shop";
        case E_UNLOCK::SKILL: return "Icon_Skill3";
        case E_UNLOCK::EQUIP: return "Icon_Bag";
    }
    return "Icon_Shop";
}

const char* Popup_Unlock::TextKey(E_UNLOCK type) {
    switch (type) {
        case E_UNLOCK::SHOP: return "str_popup_unlock_shop";
        case E_UNLOCK::SKILL: return "str_popup_unlock_skill";
        case E_UNLOCK::EQUIP: return "str_popup_unlock_equipment";
    }
    return "str_popup_unlock_shop";
}

// The result also indexes list_imageMenu in StartFlyAni, so that list has to follow the order of
// E_MENU.
int Popup_Unlock::MenuIndex(E_UNLOCK type) {
    switch (type) {
        case E_UNLOCK::SHOP: return static_cast<int>(BottomUI::E_MENU::SHOP);
        case E_UNLOCK::SKILL: return static_cast<int>(BottomUI::E_MENU::SKILL);
        case E_UNLOCK::EQUIP: return static_cast<int>(BottomUI::E_MENU::EQUIP);
    }
    return 0;
}

void Popup_Unlock::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spBG", spBG);
    engine::Field(ar, "spIcon", spIcon);
    engine::Field(ar, "spLock", spLock);
    engine::Field(ar, "lbDesc", lbDesc);
    engine::Field(ar, "lbTap", lbTap);
}

void Popup_Unlock::ShowPopup_Unlock(E_UNLOCK type) {
    SetFeature(type);
    // A sequence still running is stopped first; two at once would both turn the same lock and
    // write isAni.
    ani_.Stop();
    ani_ = StartRoutine(StartLockAni());
}

void Popup_Unlock::SetFeature(E_UNLOCK type) {
    unlockType = type;
    SetDontBackButton(true);
    if (spIcon) spIcon->SetSprite(GameResources::GetUISprite(IconSprite(type)));
    if (lbDesc) lbDesc->SetText(LocalizationManager::Instance().GetLocal(TextKey(type)));
}

// Sets the whole starting picture again, because the popup may be reused after a flight that left
// the icon small and over its tab. With N for kShakeTurns, the lock part takes 2N + 3 pose waits,
// followed by kFadeWait.
engine::Routine Popup_Unlock::StartLockAni() {
    isAni = true;
    if (spIcon) {
        engine::Transform& tr = spIcon->transform();
        // A flight cut short by a new ShowPopup_Unlock could still be moving the icon and would
        // override the scale and position set below.
        engine::TweenManager::KillTarget(tr);
        spIcon->color = kGrey;
        tr.SetLocalScale({kIconScale, kIconScale, 1});
        tr.SetAnchoredPosition(kIconPos);
    }
    Show(spBG.Get(), false);
    Show(lbTap.Get(), false);
    Show(lbDesc.Get(), false);
    if (spLock) {
        // Likewise a fade left over would pull the alpha down again after it is set to 1.
        engine::TweenManager::KillTarget(spLock.Get());
        Show(spLock.Get(), true);
        spLock->SetSprite(GameResources::GetUISprite("Pictoicon_Lock2"));
        spLock->SetAlpha(1);
        spLock->transform().SetLocalScale({kLockScale, kLockScale, 1});
        spLock->transform().SetLocalRotation(0);
    }
    co_await engine::WaitSeconds{kPoseSeconds};

    for (int i = 0; i < kShakeTurns; ++i) {
        // One turn is two poses, -15 and then +15 degrees, each held for kPoseSeconds.
        for (float sign : {-1.0f, 1.0f}) {
            if (spLock) spLock->transform().SetLocalRotation(sign * kShakeDegrees);
            co_await engine::WaitSeconds{kPoseSeconds};
        }
    }
    if (spLock) spLock->transform().SetLocalRotation(0);
    co_await engine::WaitSeconds{kPoseSeconds};

    if (spLock) {
        spLock->transform().SetLocalScale({kOpenLockScale, kOpenLockScale, 1});
        spLock->SetSprite(GameResources::GetUISprite("Pictoicon_Unlock"));
    }
    co_await engine::WaitSeconds{kPoseSeconds};

    // The lock image is the tween's target, which is how KillTarget finds this fade. The routine
    // does not wait on the tween itself but for the fixed kFadeWait.
    if (engine::Image* lock = spLock.Get())
        engine::Tween::ToFloat(
            lock, [lock] { return lock->color.a; }, [lock](float a) { lock->SetAlpha(a); }, 0, kFadeSeconds);
    co_await engine::WaitSeconds{kFadeWait};

    if (spIcon) spIcon->color = engine::Color::White();
    Show(lbDesc.Get(), true);
    Show(spBG.Get(), true);
    Show(lbTap.Get(), true);
    // Cleared last, so a tap counts only once the text and the tap hint are visible.
    isAni = false;
}

void Popup_Unlock::OnClick_Close() {
    if (isAni || isClosing()) return;
    SoundManager::Instance()->PlaySFXSound("sfx_block");
    if (spLock) engine::TweenManager::KillTarget(spLock.Get());
    ani_.Stop();
    ani_ = StartRoutine(StartFlyAni());
}

// Without a tab bar or a matching image the icon stays where it is, but the wait and the follow-up
// still run, so the unlock chain is not held up.
engine::Routine Popup_Unlock::StartFlyAni() {
    isAni = true;
    Show(spBG.Get(), false);
    Show(lbTap.Get(), false);
    Show(lbDesc.Get(), false);
    if (spLock) Show(spLock.Get(), false);

    BottomUI* bar = TabBar();
    const size_t menu = static_cast<size_t>(MenuIndex(unlockType));
    engine::Image* target = bar && menu < bar->list_imageMenu.size() ? bar->list_imageMenu[menu].Get() : nullptr;
    if (spIcon && target) {
        engine::Transform& tr = spIcon->transform();
        engine::TransformTween::Move(tr, target->transform().position(), kFlySeconds).SetEase(engine::Ease::InExpo);
        engine::TransformTween::Scale(tr, {1, 1, 1}, kFlySeconds);
    }
    co_await engine::WaitSeconds{kFlyWait};

    // Ends whatever is left of the move and scale before the icon is reused or the popup closes.
    if (spIcon) engine::TweenManager::KillTarget(spIcon->transform());
    // Looked up again rather than reusing bar, as the lobby may have changed during the wait.
    if (BottomUI* b = TabBar()) b->RedrawButton();

    PopupManager* pm = PopupManager::Instance();
    switch (unlockType) {
        case E_UNLOCK::SHOP:
            // A new routine, not ShowPopup_Unlock: this one must not stop itself while it runs.
            SetFeature(E_UNLOCK::SKILL);
            ani_ = StartRoutine(StartLockAni());
            // Returns without reaching hidePopup, since the popup stays open for SKILL. The shop
            // tutorial therefore starts only after the SKILL round.
            co_return;
        case E_UNLOCK::SKILL:
            if (pm) pm->ShowPopup_Tutorial(Popup_Tutorial::E_TUTORIAL::CLICK_MENU_SHOP);
            break;
        case E_UNLOCK::EQUIP:
            if (pm) pm->ShowPopup_Tutorial(Popup_Tutorial::E_TUTORIAL::CLICK_MENU_INVEN);
            break;
    }
    hidePopup();
}
