/*
 * Steps through the comic with a cursor made of page, counted from 1, and pageOrder, the number of
 * the panel last shown on it. ShowPopup_IntroCartoon clears every panel and calls NextAni, which
 * moves the cursor and starts a fade; EndFadeAni then clears isAni. Taps reach NextAni only while
 * isAni is false, so a tap cannot cut a running fade short. OnClick_End stores the seen mark and
 * closes.
 */
#include "popups/Popup_IntroCartoon.h"

#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "popups/PopupsTypes.h"

void RegisterPopup_IntroCartoon() {
    engine::TypeRegistry::Register<Popup_IntroCartoon>("Popup_IntroCartoon")
        .Method("OnClick_Touch", &Popup_IntroCartoon::OnClick_Touch)
        .Method("OnClick_End", &Popup_IntroCartoon::OnClick_End);
}

void Popup_IntroCartoon::Serialize(engine::Archive& ar) {
    engine::Field(ar, "objPage1", objPage1);
    engine::Field(ar, "objPage2", objPage2);
    engine::Field(ar, "objPage3", objPage3);
    engine::Field(ar, "objTouchEnd", objTouchEnd);
    engine::Field(ar, "list_pageImg_1", list_pageImg_1);
    engine::Field(ar, "list_pageImg_2", list_pageImg_2);
    engine::Field(ar, "list_pageImg_3", list_pageImg_3);
}

// The static empty list gives the default case something that outlives the call, since a reference
// is returned.
const std::vector<engine::Ref<engine::Image>>& Popup_IntroCartoon::Panels(int p) const {
    static const std::vector<engine::Ref<engine::Image>> none;
    switch (p) {
        case 1:
            return list_pageImg_1;
        case 2:
            return list_pageImg_2;
        case 3:
            return list_pageImg_3;
        default:
            return none;
    }
}

std::array<engine::GameObject*, Popup_IntroCartoon::kPages> Popup_IntroCartoon::Pages() const {
    return {objPage1.Get(), objPage2.Get(), objPage3.Get()};
}

void Popup_IntroCartoon::ShowPopup_IntroCartoon() {
    SetDontBackButton(true);
    const auto pages = Pages();
    for (int i = 0; i < kPages; ++i)
        if (pages[i]) pages[i]->SetActive(i == 0);
    if (objTouchEnd) objTouchEnd->SetActive(false);
    for (int p = 1; p <= kPages; ++p)
        for (const engine::Ref<engine::Image>& panel : Panels(p))
            if (engine::Image* img = panel.Get()) {
                // A fade still running from an earlier show would write its alpha over the zero
                // set below.
                engine::TweenManager::KillTarget(img);
                img->gameObject()->SetActive(false);
                img->SetAlpha(0);
            }
    page = 1;
    // Zero because NextAni increments first, so its first call lands on panel 1, index 0.
    pageOrder = 0;
    NextAni();
}

void Popup_IntroCartoon::NextAni() {
    // With two panels on page 1, the third call makes pageOrder 3, and the loop moves on to panel
    // 1 of page 2.
    ++pageOrder;
    // A page without panels is passed over rather than read past its end.
    while (page <= kPages && static_cast<int>(Panels(page).size()) < pageOrder) {
        ++page;
        pageOrder = 1;
    }
    const auto pages = Pages();
    for (int i = 0; i < kPages; ++i)
        if (pages[i]) pages[i]->SetActive(i + 1 == page);
    if (page > kPages) {
        // Also reached when the last page has no panels: the end button must still come.
        if (objTouchEnd) objTouchEnd->SetActive(true);
        isAni = false;
        return;
    }
    isAni = true;
    engine::Image* img = Panels(page)[static_cast<size_t>(pageOrder - 1)].Get();
    // An empty slot has no tween to end it, so it ends here; otherwise isAni would stay true and
    // block taps.
    if (!img) {
        EndFadeAni();
        return;
    }
    img->gameObject()->SetActive(true);
    engine::Tween fade = engine::Tween::ToFloat(
        img, [img] { return img->color.a; }, [img](float a) { img->SetAlpha(a); }, 1.0f, kFadeSeconds);
    // Earlier pages accept a tap when the 0.5 second fade ends; the last page waits a full second.
    if (page < kPages) {
        fade.OnComplete([this] { EndFadeAni(); });
    } else {
        // Tied to the panel, so it dies with the popup.
        engine::Tween::Value(0, 1, kLastPageSeconds, [](float) {}).SetLink(img).OnComplete([this] { EndFadeAni(); });
    }
}

void Popup_IntroCartoon::EndFadeAni() {
    if (page == kPages && pageOrder == 1 && objTouchEnd) objTouchEnd->SetActive(true);
    isAni = false;
}

void Popup_IntroCartoon::OnClick_Touch() {
    if (isAni || isClosing()) return;
    NextAni();
}

void Popup_IntroCartoon::OnClick_End() {
    if (isClosing()) return;
    engine::Prefs::SetInt("IntroCartoon", kSeen);
    hidePopup();
}
