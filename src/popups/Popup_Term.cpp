/*
 * Keeps two consent flags, isTerm and isPrivacy, and redraws the check marks from them after a
 * toggle. ShowPopup_Term comes first, since it stores the callback that a successful OnClick_Yes
 * runs before closing. With either flag off, Yes shows a toast and leaves the popup open; No asks
 * the runtime to quit. One handler serves the boxes and the policy links, told apart by a string
 * key.
 */
#include "popups/Popup_Term.h"

#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "popups/PolicyPages.h"
#include "popups/PopupsTypes.h"

namespace {

void ShowCheck(engine::Button* button, bool on) {
    if (!button) return;
    if (engine::GameObject* check = button->gameObject()->FindChild("Image_Check")) check->SetActive(on);
}

}  // namespace

void RegisterPopup_Term() {
    engine::TypeRegistry::Register<Popup_Term>("Popup_Term")
        .Method("OnClick_Check", &Popup_Term::OnClick_Check)
        .Method("OnClick_Yes", &Popup_Term::OnClick_Yes)
        .Method("OnClick_No", &Popup_Term::OnClick_No);
}

void Popup_Term::ShowPopup_Term(std::function<void()> cb) {
    yesCB = std::move(cb);
    RedrawCheck();
}

void Popup_Term::RedrawCheck() {
    ShowCheck(btn_Term.Get(), isTerm);
    ShowCheck(btn_Privacy.Get(), isPrivacy);
}

// The two info keys return early because opening a page changes no flag. An unknown key falls
// through to a harmless redraw.
void Popup_Term::OnClick_Check(const std::string& key) {
    if (key == "TERM") {
        isTerm = !isTerm;
    } else if (key == "PRIVACY") {
        isPrivacy = !isPrivacy;
    } else if (key == "TERM_INFO") {
        PolicyPages::Open(PolicyPages::Page::Terms);
        return;
    } else if (key == "PRIVACY_INFO") {
        PolicyPages::Open(PolicyPages::Page::Privacy);
        return;
    }
    RedrawCheck();
}

void Popup_Term::OnClick_Yes() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    if (!isTerm || !isPrivacy) {
        PopupManager::Instance()->ShowPopup_Toast(
            LocalizationManager::Instance().GetLocal("str_popup_term_toast"));
        return;
    }
    // Stored before the callback, so whatever that starts already reads 99.
    engine::Prefs::SetInt("TERM", 99);
    auto cb = std::move(yesCB);
    if (cb) cb();
    hidePopup();
}

void Popup_Term::OnClick_No() {
    // Declining stores nothing, so the next start asks again.
    engine::Runtime::RequestQuit();
}

void Popup_Term::Serialize(engine::Archive& ar) {
    engine::Field(ar, "btn_Term", btn_Term);
    engine::Field(ar, "btn_Privacy", btn_Privacy);
}
