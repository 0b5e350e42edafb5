/*
 * Runs the lobby's tab bar. A tap enters OnClick_Menu, which checks the locks, stores the tab in
 * selectMenu, starts the tweens and passes the tab on to the lobby. Positions come from tables
 * indexed by the selected tab, so the button, icon and label lists must follow the order of
 * E_MENU. Update() moves the highlight along with the sliding button. Locks are read from the
 * profile on each call, but the lock icons change only when RedrawButton() runs.
 */
#include "lobby/BottomUI.h"

#include <array>

#include "core/GameResources.h"
#include "core/GameUtil.h"
#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/Lobby.h"
#include "profile/UserData.h"
#include "lobby/LobbyTypes.h"

void RegisterBottomUI() {
    engine::TypeRegistry::Register<BottomUI>("BottomUI").Method("OnClick_Menu", &BottomUI::OnClick_Menu);
}

namespace {

constexpr float kSlideTime = 0.2f;
constexpr float kLabelFadeTime = 0.15f;

// Button x (shop, equipment, battle, skill) and divider x, by selected tab: the selected button is twice as
// wide and the others make room. The outer buttons stop at -224 and 224.
constexpr std::array<std::array<float, 4>, 4> kButtonX = {{
    {-224, 0, 150, 300},
    {-300, -75, 150, 300},
    {-300, -150, 75, 300},
    {-300, -150, 0, 224},
}};
// Dividers lie on the edges between buttons, 300 wide when selected and 150 otherwise. With battle
// selected, its centre 75 gives edges at -75 and 225, and shop (-300) meets equipment (-150) at
// -225.
constexpr std::array<std::array<float, 3>, 4> kLineX = {{
    {-75, 75, 225},
    {-225, 75, 225},
    {-225, -75, 225},
    {-225, -75, 75},
}};

engine::Color LockTint() {
    const ColorRGBA c = GameUtil::ConvertColorHexToRGB("#21263A", true);
    // Alpha is fixed at 1, whatever the conversion returned for it.
    return engine::Color{c.r, c.g, c.b, 1};
}

void SetIcon(engine::Image* img, bool locked, const std::string& open) {
    if (!img) return;
    img->SetSprite(GameResources::GetUISprite(locked ? "Pictoicon_Lock" : open));
    // The colour is set in both cases, so that an icon drawn as locked loses its dark tint once
    // the tab opens.
    img->color = locked ? LockTint() : engine::Color{1, 1, 1, 1};
}

}  // namespace

void BottomUI::Serialize(engine::Archive& ar) {
    engine::Field(ar, "trActiveBG", trActiveBG);
    engine::Field(ar, "list_line", list_line);
    engine::Field(ar, "list_btnMenu", list_btnMenu);
    engine::Field(ar, "list_imageMenu", list_imageMenu);
    engine::Field(ar, "list_lbMenu", list_lbMenu);
    engine::Field(ar, "spShopAlarm", spShopAlarm);
    engine::Field(ar, "spStatAlarm", spStatAlarm);
}

void BottomUI::SetLobby(Lobby* owner) {
    lobby_ = owner;
}

bool BottomUI::IsMenuLock() {
    const UserData& user = UserData::Instance();
    // Both conditions are needed: a profile past level 1 stays open even while its experience
    // reads 0.
    return user.GetExp() == 0 && user.GetLevel() == 1;
}

bool BottomUI::IsEquipLock() {
    return UserData::Instance().EquipData().IsEquipLock();
}

// Battle has no case here and so is never refused, which InitUI() relies on.
std::string BottomUI::GetLockToast(E_MENU menu) {
    if (menu == E_MENU::EQUIP && IsEquipLock()) return "str_toast_lock_equip";
    if ((menu == E_MENU::SHOP || menu == E_MENU::SKILL) && IsMenuLock()) return "str_toast_lock_menu";
    return "";
}

void BottomUI::InitUI() {
    // If battle is already selected this returns early, and only the icons below are refreshed.
    OnClick_Menu(static_cast<int>(E_MENU::BATTLE));
    RedrawButton();
}

void BottomUI::OnClick_Menu(int menu) {
    // Keeps the value inside the four rows of the position tables.
    if (menu < 0 || menu > 3) return;
    const auto want = static_cast<E_MENU>(menu);
    // A tap on the current tab does nothing: no sound and no restarted slide.
    if (want == selectMenu) return;
    // Checked before selectMenu changes, so a refused tap leaves the bar and the panels as they
    // were.
    if (const std::string toast = GetLockToast(want); !toast.empty()) {
        if (PopupManager* pm = PopupManager::Instance())
            pm->ShowPopup_Toast(LocalizationManager::Instance().GetLocal(toast));
        return;
    }
    // Must be stored before StartMenuAni(), which reads the selected tab from it.
    selectMenu = want;
    StartMenuAni();
    if (Lobby* lobby = lobby_.Get()) lobby->SetMenuInfo(selectMenu);
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySFXSound("sfx_block", 0.6f);
}

void BottomUI::RedrawButton() {
    auto icon = [this](E_MENU m) {
        const auto i = static_cast<size_t>(m);
        // A list shorter than the tab's index gives null, which SetIcon skips.
        return i < list_imageMenu.size() ? list_imageMenu[i].Get() : nullptr;
    };
    SetIcon(icon(E_MENU::EQUIP), IsEquipLock(), "Icon_Bag");
    const bool menuLock = IsMenuLock();
    SetIcon(icon(E_MENU::SHOP), menuLock, "Icon_Shop");
    SetIcon(icon(E_MENU::SKILL), menuLock, "Icon_Skill3");
}

void BottomUI::StartMenuAni() {
    const auto sel = static_cast<size_t>(selectMenu);
    for (size_t i = 0; i < list_btnMenu.size() && i < 4; ++i) {
        const bool selected = i == sel;
        if (engine::Button* btn = list_btnMenu[i].Get()) {
            engine::Transform& t = btn->transform();
            // Ends a slide still running from an earlier tap, which would otherwise compete with
            // the new one for the position.
            engine::TweenManager::KillTarget(t);
            // The width changes at once; only the position slides.
            t.SetSizeDelta({selected ? 300.0f : 150.0f, 100.0f});
            engine::TransformTween::MoveAnchoredX(t, kButtonX[sel][i], kSlideTime);
        }
        if (i < list_imageMenu.size())
            if (engine::Image* img = list_imageMenu[i].Get()) {
                engine::Transform& t = img->transform();
                // Killed once, ahead of both tweens: a second kill before the scale would also end
                // the move just started on the same transform.
                engine::TweenManager::KillTarget(t);
                engine::TransformTween::MoveAnchoredY(t, selected ? 30.0f : 0.0f, kSlideTime)
                    .SetEase(engine::Ease::OutQuad);
                const float s = selected ? 1.3f : 0.9f;
                engine::TransformTween::Scale(t, {s, s, 1}, kSlideTime);
            }
        if (i < list_lbMenu.size())
            if (engine::Text* lb = list_lbMenu[i].Get()) {
                engine::TweenManager::KillTarget(lb);
                // The fade starts from the label's current alpha, so one cut short by another tap
                // continues without a jump. Its target is the label, not the transform, hence the
                // separate kill above.
                engine::Tween::ToFloat(
                    lb, [lb] { return lb->color.a; }, [lb](float a) { lb->SetAlpha(a); }, selected ? 1.0f : 0.0f,
                    kLabelFadeTime);
            }
    }
    for (size_t i = 0; i < list_line.size() && i < 3; ++i)
        if (engine::Image* line = list_line[i].Get()) {
            engine::TweenManager::KillTarget(line->transform());
            engine::TransformTween::MoveAnchoredX(line->transform(), kLineX[sel][i], kSlideTime);
        }
    if (engine::GameObject* bg = trActiveBG.Get()) {
        engine::Transform& t = bg->transform();
        engine::TweenManager::KillTarget(t);
        // The highlight snaps to a single button's width and grows to 300. Its x is not tweened
        // here, because Update() sets it.
        t.SetSizeDelta({150, 320});
        engine::TransformTween::Size(t, {300, 320}, kSlideTime);
    }
}

void BottomUI::Update() {
    // The highlight follows the selected button as it slides.
    const auto sel = static_cast<size_t>(selectMenu);
    engine::GameObject* bg = trActiveBG.Get();
    if (!bg || sel >= list_btnMenu.size() || !list_btnMenu[sel]) return;
    engine::Transform& t = bg->transform();
    // Only x is copied from the button; the highlight keeps its own height on the bar.
    t.SetAnchoredPosition({list_btnMenu[sel]->transform().anchoredPosition().x, t.anchoredPosition().y});
}
