/*
 * Asks the player for a review and logs the answer. The back key is turned off, so the answer
 * comes from one of the two buttons, and both close the popup.
 */
#include "popups/Popup_Review.h"

#include "core/SoundManager.h"
#include "engine/data/TypeRegistry.h"
#include "popups/PopupsTypes.h"
#include "profile/UserData.h"
#include "services/Orvel_Log.h"
#include "services/Orvel_Review.h"

namespace {

void PlayBlock() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySFXSound("sfx_block", 0.6f, false, 0);
}

}  // namespace

void RegisterPopup_Review() {
    engine::TypeRegistry::Register<Popup_Review>("Popup_Review")
        .Method("OnClick_Yes", &Popup_Review::OnClick_Yes)
        .Method("OnClick_No", &Popup_Review::OnClick_No);
}

void Popup_Review::ShowPopup_Review() { SetDontBackButton(true); }

void Popup_Review::OnClick_Yes() {
    if (isClosing()) return;
    PlayBlock();
    Orvel_Log::LogEvent("review_yes");
    // Stored even when the review service is absent; a "no" leaves the flag untouched.
    UserData::Instance().SetReview(true);
    if (Orvel_Review* review = Orvel_Review::Instance()) review->ShowReview();
    hidePopup();
}

void Popup_Review::OnClick_No() {
    if (isClosing()) return;
    PlayBlock();
    Orvel_Log::LogEvent("review_no");
    hidePopup();
}
