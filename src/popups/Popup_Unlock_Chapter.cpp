/*
 * Plays the chapter unlock scene and then waits for the closing tap. ShowPopup_Unlock_Chapter
 * fills in the icon, title and name, then starts StartUnlockAni, which hides the texts, shakes and
 * opens the lock, and brings the texts back. isAni links the routine to OnClick_Close: taps are
 * dropped until the routine clears it. OnClick_Close is registered by name.
 */
#include "popups/Popup_Unlock_Chapter.h"

#include <string>

#include "core/Format.h"
#include "core/GameResources.h"
#include "core/LocalizationManager.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "popups/PopupsTypes.h"

void RegisterPopup_Unlock_Chapter() {
    engine::TypeRegistry::Register<Popup_Unlock_Chapter>("Popup_Unlock_Chapter")
        .Method("OnClick_Close", &Popup_Unlock_Chapter::OnClick_Close);
}

namespace {

// The waits in StartUnlockAni add up to kAniSeconds in the header: 0.05 + 7 x 2 x 0.05 + 0.05 +
// 0.05 + 0.7 = 1.55. A change to a value here must be carried over there by hand.
constexpr float kStep = 0.05f;
constexpr float kShakeDegrees = 15.0f;
constexpr int kShakePairs = 7;
constexpr float kFadeSeconds = 1.0f;
constexpr float kFadeWait = 0.7f;
const engine::Color kGrey{0.35f, 0.35f, 0.35f, 1};

}  // namespace

void Popup_Unlock_Chapter::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spBG", spBG);
    engine::Field(ar, "spIcon", spIcon);
    engine::Field(ar, "spLock", spLock);
    engine::Field(ar, "lbChapter", lbChapter);
    engine::Field(ar, "lbName", lbName);
    engine::Field(ar, "lbTap", lbTap);
}

void Popup_Unlock_Chapter::ShowPopup_Unlock_Chapter(int unlockChapter) {
    SetDontBackButton(true);
    if (engine::Image* icon = spIcon.Get()) {
        icon->SetSprite(GameResources::GetAtlasSprite(GameResources::Atlas_Chapter,
                                                      "Icon_Stage_" + std::to_string(unlockChapter)));
        // The size comes from the sprite, so this has to follow SetSprite.
        icon->SetNativeSize();
    }
    if (lbChapter)
        lbChapter->SetText(Format::Apply(LocalizationManager::Instance().GetLocal("str_popup_chapterunlocked_title"),
                                         unlockChapter));
    if (lbName) {
        const TableInfo::ChapterInfo* row = TableManager::Data_Chapter.GetInfo(unlockChapter);
        // A chapter without a table row shows an empty name.
        lbName->SetText(row ? row->GetName() : std::string());
    }
    StartRoutine(StartUnlockAni());
}

// Switches the background along with the three texts, so during the lock animation only the icon
// and the lock are drawn by this popup's own references.
void Popup_Unlock_Chapter::ShowText(bool on) {
    if (spBG) spBG->gameObject()->SetActive(on);
    if (lbTap) lbTap->gameObject()->SetActive(on);
    if (lbChapter) lbChapter->gameObject()->SetActive(on);
    if (lbName) lbName->gameObject()->SetActive(on);
}

engine::Routine Popup_Unlock_Chapter::StartUnlockAni() {
    isAni = true;
    if (spIcon) spIcon->color = kGrey;
    ShowText(false);
    // The raw pointer is held across every wait and captured by the fade tween, so the lock image
    // must outlive both.
    engine::Image* lock = spLock.Get();
    if (lock) {
        lock->gameObject()->SetActive(true);
        lock->SetSprite(GameResources::GetUISprite("Pictoicon_Lock2"));
        // A fade left from an earlier showing would keep pulling the alpha down, so it is stopped
        // before the alpha is reset.
        engine::TweenManager::KillTarget(lock);
        lock->SetAlpha(1);
        lock->transform().SetLocalScale({1, 1, 1});
    }
    co_await engine::WaitSeconds{kStep};
    for (int i = 0; i < kShakePairs; ++i) {
        if (lock) lock->transform().SetLocalRotation(-kShakeDegrees);
        co_await engine::WaitSeconds{kStep};
        if (lock) lock->transform().SetLocalRotation(kShakeDegrees);
        co_await engine::WaitSeconds{kStep};
    }
    if (lock) lock->transform().SetLocalRotation(0);
    co_await engine::WaitSeconds{kStep};
    if (lock) {
        lock->transform().SetLocalScale({2, 2, 1});
        lock->SetSprite(GameResources::GetUISprite("Pictoicon_Unlock"));
    }
    co_await engine::WaitSeconds{kStep};
    if (lock)
        engine::Tween::ToFloat(
            lock, [lock] { return lock->color.a; }, [lock](float a) { lock->SetAlpha(a); }, 0.0f, kFadeSeconds);
    co_await engine::WaitSeconds{kFadeWait};
    if (spIcon) spIcon->color = engine::Color{1, 1, 1, 1};
    ShowText(true);
    // Taps count from here on, although the fade still has 0.3 s to run.
    isAni = false;
    co_await engine::WaitFrame{};
}

void Popup_Unlock_Chapter::OnClick_Close() {
    if (isAni || isClosing()) return;
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    // The tap may land inside the last 0.3 s of the fade, whose callbacks use the lock image; the
    // tween is ended before the popup goes.
    if (spLock) engine::TweenManager::KillTarget(spLock.Get());
    hidePopup();
}
