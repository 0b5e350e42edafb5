/*
 * Shows the player's settings and passes each change on to the manager that owns it. The sound
 * switches act at once and redraw their icons from the manager's state. A language goes through
 * two stages: OnClick_Lang only records a choice in selectLangCode and moves the marker, and
 * hidePopup applies it when the panel closes. Saving and loading are handed to a confirmation
 * popup of their own.
 */
#include "popups/Popup_Setting.h"

#include "core/GameResources.h"
#include "core/LocalizationComponent.h"
#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Shell.h"
#include "engine/core/Transform.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/Lobby.h"
#include "popups/CloudCalls.h"
#include "popups/PolicyPages.h"
#include "popups/Popup_SaveLoad.h"
#include "popups/PopupsTypes.h"

namespace {

void PlayBlock() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySFXSound("sfx_block", 0.6f, false, 0);
}

}  // namespace

void RegisterPopup_Setting() {
    engine::TypeRegistry::Register<Popup_Setting>("Popup_Setting")
        .Method("OnClick_CopyID", &Popup_Setting::OnClick_CopyID)
        .Method("OnClick_BGM", &Popup_Setting::OnClick_BGM)
        .Method("OnClick_SFX", &Popup_Setting::OnClick_SFX)
        .Method("OnClick_Save", &Popup_Setting::OnClick_Save)
        .Method("OnClick_Load", &Popup_Setting::OnClick_Load)
        .Method("OnClick_Service", &Popup_Setting::OnClick_Service)
        .Method("OnClick_Lang", &Popup_Setting::OnClick_Lang)
        .Method("hidePopup", &Popup_Setting::hidePopup);
}

void Popup_Setting::Serialize(engine::Archive& ar) {
    engine::Field(ar, "objLang", objLang);
    engine::Field(ar, "lbUserId", lbUserId);
    engine::Field(ar, "spBGM", spBGM);
    engine::Field(ar, "spSFX", spSFX);
    engine::Field(ar, "trSelect", trSelect);
    engine::Field(ar, "btnEN", btnEN);
    engine::Field(ar, "btnKO", btnKO);
}

void Popup_Setting::ShowPopup_Setting() {
    if (lbUserId) lbUserId->SetText(CloudCalls::Get().UserId());
    RedrawSounds();
}

void Popup_Setting::RedrawSounds() {
    SoundManager* s = SoundManager::Instance();
    // Without a sound manager both switches are drawn as on.
    const bool bgmMuted = s && s->IsMute_BGM();
    const bool sfxMuted = s && s->IsMute_SFX();
    if (spBGM) spBGM->SetSprite(GameResources::GetUISprite(bgmMuted ? "Pictoicon_Music_Off" : "Pictoicon_Music"));
    if (spSFX) spSFX->SetSprite(GameResources::GetUISprite(sfxMuted ? "Pictoicon_Music_Off" : "Pictoicon_Music"));
}

void Popup_Setting::OnClick_CopyID() {
    // The id is copied as it stands, so before a login this can be the "-" that the save and load
    // popup tests for.
    engine::Shell::Get().SetClipboardText(CloudCalls::Get().UserId());
    PlayBlock();
}

void Popup_Setting::OnClick_BGM() {
    PlayBlock();
    // The new state is the opposite of what the manager reports, not of what the icon shows, so
    // the redraw below cannot drift from it.
    if (SoundManager* s = SoundManager::Instance()) s->SetMuteBGM(!s->IsMute_BGM());
    RedrawSounds();
}

void Popup_Setting::OnClick_SFX() {
    // The click is requested before the switch changes, so it is played under the old setting.
    PlayBlock();
    if (SoundManager* s = SoundManager::Instance()) s->SetMuteSFX(!s->IsMute_SFX());
    RedrawSounds();
}

void Popup_Setting::OnClick_Save() {
    PlayBlock();
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_SaveLoad("SAVE");
}

void Popup_Setting::OnClick_Load() {
    PlayBlock();
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_SaveLoad("LOAD");
}

void Popup_Setting::OnClick_Service(const std::string& key) {
    PlayBlock();
    // Any other key does no more than play the click.
    if (key == "TERM")
        PolicyPages::Open(PolicyPages::Page::Terms);
    else if (key == "PRIVACY")
        PolicyPages::Open(PolicyPages::Page::Privacy);
}

// "OPEN" shows the panel, and any other key is taken as a language code. Opening passes an empty
// code on, so a choice left over from an earlier visit is replaced by the language in use.
void Popup_Setting::OnClick_Lang(const std::string& key) {
    PlayBlock();
    std::string code = key;
    if (key == "OPEN") {
        if (objLang) objLang->SetActive(true);
        code.clear();
    }
    RedrawSelectLang(code);
}

void Popup_Setting::RedrawSelectLang(const std::string& langCode) {
    selectLangCode = langCode.empty() ? LocalizationManager::Instance().GetLanguage() : langCode;
    if (!trSelect) return;
    // Only "en" and "ko" have a button here. Another code is still kept in selectLangCode and will
    // be applied on closing.
    engine::Button* chosen = selectLangCode == "en" ? btnEN.Get() : selectLangCode == "ko" ? btnKO.Get() : nullptr;
    // Placed from the button each time, so reopening the panel never moves it further. A language without a
    // button in the panel ("ja") shows no marker.
    trSelect->SetActive(chosen != nullptr);
    if (!chosen) return;
    // Both positions are local, so the marker and the buttons need the same parent space. A button
    // at y = -40 puts the marker at y = 30.
    engine::Vec3 at = chosen->gameObject()->transform().localPosition();
    at.y += kSelectRaise;
    trSelect->transform().SetLocalPosition(at);
}

void Popup_Setting::hidePopup() {
    if (isClosing()) return;
    // With the panel open, a close only puts the panel away and applies the language. The popup
    // itself closes when the panel is missing or already hidden.
    if (!objLang || !objLang->activeSelf()) {
        PopupBase::hidePopup();
        return;
    }
    objLang->SetActive(false);
    ApplyLanguage();
}

// The order matters: the table is reloaded before the labels are rewritten, since they would
// otherwise take the old texts again. The battle tab is refreshed last, with the table and labels
// already in the new language. This also runs when the choice has not changed.
void Popup_Setting::ApplyLanguage() {
    const std::string code =
        selectLangCode.empty() ? LocalizationManager::Instance().GetLanguage() : selectLangCode;
    LocalizationManager::Instance().ReloadLocalizationData(code);
    engine::Prefs::SetString("LangCode", code);
    // The lobby may be absent, in which case the popups are still rewritten.
    Lobby* lobby = Lobby::Find();
    if (lobby) LocalizationComponent::SetLocalizeAll(lobby->gameObject(), true);
    if (PopupManager* pm = PopupManager::Instance()) LocalizationComponent::SetLocalizeAll(pm->gameObject(), true);
    if (lobby) lobby->RefreshBattleTab();
}
