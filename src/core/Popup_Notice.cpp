/*
 * Fills a yes/no message box and turns a press or the back key into an answer. ShowPopup_Notice
 * stores the two callbacks, and the click handlers and AnswerNo hand one of them to Answer, which
 * runs it and then closes the popup.
 */
#include "core/Popup_Notice.h"

#include "core/CoreTypes.h"
#include "core/LocalizationManager.h"
#include "core/SoundManager.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void RegisterPopup_Notice() {
    engine::TypeRegistry::Register<Popup_Notice>("Popup_Notice")
        .Method("OnClick_Yes", &Popup_Notice::OnClick_Yes)
        .Method("OnClick_No", &Popup_Notice::OnClick_No);
}

void Popup_Notice::ShowPopup_Notice(const std::string& title, const std::string& desc,
                                    std::function<void()> yes, std::function<void()> no) {
    if (engine::Text* t = lbTitle.Get())
        t->SetText(title.empty() ? LocalizationManager::Instance().GetLocal("str_notice") : title);
    if (engine::Text* d = lbDesc.Get()) d->SetText(desc);
    // Both callbacks are replaced, so a reused notice keeps no earlier answer. An empty one makes
    // its button only close the notice.
    yesCB = std::move(yes);
    noCB = std::move(no);
}

// `cb` refers to yesCB or noCB itself. The local copy keeps the running callback alive if it shows
// this notice again and so overwrites those members.
void Popup_Notice::Answer(const std::function<void()>& cb) {
    // The callback may close this notice itself or show the next one; the close below then does nothing.
    if (auto run = cb) run();
    hidePopup();
}

void Popup_Notice::OnClick_Yes() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    Answer(yesCB);
}

void Popup_Notice::OnClick_No() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    Answer(noCB);
}

void Popup_Notice::AnswerNo() {
    Answer(noCB);
}

void Popup_Notice::Serialize(engine::Archive& ar) {
    engine::Field(ar, "lbTitle", lbTitle);
    engine::Field(ar, "lbDesc", lbDesc);
    engine::Field(ar, "btnYes", btnYes);
    engine::Field(ar, "btnNo", btnNo);
}
