/*
 * Plays a message as a chain of steps, each started by the end of the one before: ShowPopup_Toast
 * grows the background, EndToast waits and shrinks it, HideToast switches the object off. One run
 * takes 0.15 + 1 + 0.15 = 1.3 s.
 */
#include "core/Popup_Toast.h"

#include "core/CoreTypes.h"
#include "core/TweenIds.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void RegisterPopup_Toast() {
    engine::TypeRegistry::Register<Popup_Toast>("Popup_Toast");
}

void Popup_Toast::ShowPopup_Toast(const std::string& text) {
    engine::Image* bg = spBG.Get();
    // Flattened before activation, so the background does not appear at full height first.
    if (bg) bg->transform().SetLocalScale({1, 0, 1});
    gameObject()->SetActive(true);
    if (engine::Text* t = lbText.Get()) t->SetText(text);
    if (!bg) return;
    // An earlier toast's delayed shrink works on this same transform and would otherwise cut the
    // new message short.
    engine::TweenManager::KillTarget(bg->transform());
    // The tween may outlast the toast, so its callback tests a reference instead of using `this`.
    engine::Ref<Popup_Toast> self(this);
    engine::TransformTween::ScaleY(bg->transform(), 1, kSlideSeconds)
        .SetUnscaled()
        .SetId(TweenIds::Toast)
        .OnComplete([self] {
            if (self) self->EndToast();
        });
}

void Popup_Toast::EndToast() {
    engine::Image* bg = spBG.Get();
    if (!bg) return;
    engine::Ref<Popup_Toast> self(this);
    engine::TransformTween::ScaleY(bg->transform(), 0, kSlideSeconds)
        .SetDelay(kShowSeconds)
        .SetUnscaled()
        .SetId(TweenIds::Toast)
        .OnComplete([self] {
            if (self) self->HideToast();
        });
}

void Popup_Toast::HideToast() {
    gameObject()->SetActive(false);
}

void Popup_Toast::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spBG", spBG);
    engine::Field(ar, "lbText", lbText);
}
