/*
 * Lays the chapters out as cards on a scroll and decides which one is chosen by finding the card
 * nearest the view's centre. A touch moves through OnTouchStart, which hides the texts and button,
 * then OnTouchUP, which either snaps at once or arms isCheck so that ChangeValue snaps when the
 * glide slows. StopMovementSelectChapter does the snap and is where the name, lock and button come
 * back. OnClick_Select then saves selectChapter, which holds the last snapped chapter and not one
 * that is merely passing by.
 */
#include "popups/Popup_SelectChapter.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/Format.h"
#include "core/LocalizationManager.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/Item_ChapterSelect.h"
#include "popups/PopupsTypes.h"
#include "profile/UserData.h"

void RegisterPopup_SelectChapter() {
    engine::TypeRegistry::Register<Popup_SelectChapter>("Popup_SelectChapter")
        .Method("OnTouchStart", &Popup_SelectChapter::OnTouchStart)
        .Method("OnTouchUP", &Popup_SelectChapter::OnTouchUP)
        .Method("ChangeValue", &Popup_SelectChapter::ChangeValue)
        .Method("OnClick_Select", &Popup_SelectChapter::OnClick_Select);
}

namespace {

engine::GameObject* Content(engine::ScrollRect* s) { return s ? s->content.Get() : nullptr; }

// Placing a card and measuring it both go through here, so they use the same object whether or not
// rectTransform is set.
engine::GameObject* CardObject(const Item_ChapterSelect& card) {
    return card.rectTransform ? card.rectTransform.Get() : card.gameObject();
}

}  // namespace

void Popup_SelectChapter::Serialize(engine::Archive& ar) {
    engine::Field(ar, "pfItemChapter", pfItemChapter);
    engine::Field(ar, "lbChapter", lbChapter);
    engine::Field(ar, "lbTitle", lbTitle);
    engine::Field(ar, "lbLock", lbLock);
    engine::Field(ar, "btnSelect", btnSelect);
    engine::Field(ar, "scroll", scroll);
}

// With 4 as the highest chapter, 5 is playable and 6 is not.
bool Popup_SelectChapter::IsPlayable(int chapter) { return chapter <= UserData::Instance().GetMaxChapter() + 1; }

float Popup_SelectChapter::ContentX() const {
    engine::GameObject* c = Content(scroll.Get());
    return c ? c->transform().anchoredPosition().x : 0.0f;
}

float Popup_SelectChapter::CardX(const Item_ChapterSelect& card) const {
    return CardObject(card)->transform().anchoredPosition().x;
}

void Popup_SelectChapter::ShowPopup_SelectChapter(std::function<void()> chosen) {
    chosen_ = std::move(chosen);
    selectChapter = UserData::Instance().GetSelectChapter();
    CreateList();
    // A stored chapter without a card (the table shrank) centres on the nearest card instead.
    Item_ChapterSelect* centre = nullptr;
    int best = std::numeric_limits<int>::max();
    for (const engine::Ref<Item_ChapterSelect>& ref : listItem)
        if (Item_ChapterSelect* card = ref.Get(); card && std::abs(card->GetChapter() - selectChapter) < best) {
            best = std::abs(card->GetChapter() - selectChapter);
            centre = card;
        }
    if (centre) selectChapter = centre->GetChapter();
    if (lbChapter)
        lbChapter->SetText(Format::Apply(LocalizationManager::Instance().GetLocal("str_chapter_title"), selectChapter));
    if (engine::GameObject* c = Content(scroll.Get()); c && centre) {
        const engine::Vec2 p = c->transform().anchoredPosition();
        // Card 3 lies at 750 + 2 * 480 = 1710, so the content goes to -(1710 - 750) = -960, which
        // puts the card at 750 in the view.
        c->transform().SetAnchoredPosition({-(CardX(*centre) - kCentreX), p.y});
    }
    // The scale depends on the content's position, so this has to follow the move above.
    RescaleCards();
    ShowChapterTexts(selectChapter);
    ShowLock(false);
}

void Popup_SelectChapter::CreateList() {
    // The old cards are destroyed first, so calling this again does not stack a second set on the
    // content.
    for (const engine::Ref<Item_ChapterSelect>& ref : listItem)
        if (ref) engine::GameObject::Destroy(ref->gameObject());
    listItem.clear();
    engine::GameObject* content = Content(scroll.Get());
    if (!content) {
        engine::LogErrorOnce("Popup_SelectChapter.Scroll", "Popup_SelectChapter: the carousel has no content");
        return;
    }
    const int count = TableManager::Data_Chapter.GetMaxChapter();
    for (int chapter = 1; chapter <= count; ++chapter) {
        engine::GameObject* go = engine::Templates::Instantiate(pfItemChapter, content);
        Item_ChapterSelect* card = go ? go->GetComponent<Item_ChapterSelect>() : nullptr;
        if (!card) {
            engine::LogErrorOnce("Popup_SelectChapter.Item", "Popup_SelectChapter: no chapter card at " + pfItemChapter);
            if (go) engine::GameObject::Destroy(go);
            // A failed card leaves a gap, because positions follow the chapter number and not the
            // place in listItem.
            continue;
        }
        card->SetChapter(chapter, IsPlayable(chapter));
        engine::Transform& t = CardObject(*card)->transform();
        // Anchored to the left edge, so x counts from the start of the content however wide it
        // becomes.
        t.SetAnchors({0, 0.5f}, {0, 0.5f});
        t.SetAnchoredPosition({kCentreX + kCardPitch * static_cast<float>(chapter - 1), 0});
        listItem.emplace_back(card);
    }
    // The padding lets the first and the last card reach the centre of the view.
    engine::Transform& ct = content->transform();
    ct.SetAnchors({0, 0.5f}, {0, 0.5f});
    ct.SetPivot({0, 0.5f});
    // With 10 chapters the width is 1500 + 9 * 480 = 5820. The last card is at 5070, which leaves
    // 750 to its right. The max keeps an empty table from giving less than the two paddings.
    ct.SetSizeDelta({2 * kCentreX + kCardPitch * static_cast<float>(std::max(count - 1, 0)), ct.sizeDelta().y});
}

void Popup_SelectChapter::RescaleCards() {
    const float x = ContentX();
    for (const engine::Ref<Item_ChapterSelect>& ref : listItem)
        if (ref) ref->RedrawPosScale(x);
}

void Popup_SelectChapter::SetNamePlate(bool on) {
    if (!lbTitle) return;
    // The title's parent is switched if there is one, so that whatever surrounds the text goes
    // with it.
    engine::GameObject* plate = lbTitle->gameObject()->parent();
    (plate ? plate : lbTitle->gameObject())->SetActive(on);
}

void Popup_SelectChapter::ShowLock(bool on) {
    if (lbLock) lbLock->gameObject()->SetActive(on);
}

void Popup_SelectChapter::ShowChapterTexts(int chapter) {
    const TableInfo::ChapterInfo* row = TableManager::Data_Chapter.GetInfo(chapter);
    // A chapter without a table row clears the title, so the previous name does not linger.
    if (lbTitle) lbTitle->SetText(row ? row->GetName() : std::string());
}

// A new touch takes over from a running snap: the tween is killed so it cannot pull against the
// finger, and isCheck is cleared so that dragging only rescales the cards. Both start positions
// are recorded, preX for the step between changes and downX_ for the whole drag.
void Popup_SelectChapter::OnTouchStart() {
    isCheck = false;
    if (engine::GameObject* c = Content(scroll.Get())) engine::TweenManager::KillTarget(c->transform());
    ShowLock(false);
    if (btnSelect) btnSelect->gameObject()->SetActive(false);
    SetNamePlate(false);
    preX = ContentX();
    downX_ = preX;
}

void Popup_SelectChapter::OnTouchUP() {
    isCheck = true;
    // A finger that stopped before letting go leaves no glide, so no further change would ever snap.
    const bool gliding = scroll && std::fabs(scroll->velocity().x) >= 1.0f;
    // A drag that ends within kStillMove of where it began is treated as a tap and snaps back at
    // once, even if some speed is left.
    if (std::fabs(ContentX() - downX_) < kStillMove || !gliding) StopMovementSelectChapter();
}

void Popup_SelectChapter::ChangeValue() {
    RescaleCards();
    if (!isCheck) return;
    const float x = ContentX();
    // The distance is from one change to the next, so it shrinks as the glide slows. Going from
    // -1000 to -1030 keeps gliding, and from -1030 to -1033 snaps.
    const float moved = std::fabs(x - preX);
    preX = x;
    if (moved < kStillMove) StopMovementSelectChapter();
}

void Popup_SelectChapter::StopMovementSelectChapter() {
    // Cleared first, so changes caused by the snap itself rescale the cards without starting
    // another snap.
    isCheck = false;
    // Leftover scroll speed would work against the tween started below.
    if (scroll) scroll->StopMovement();
    const float x = ContentX();
    Item_ChapterSelect* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const engine::Ref<Item_ChapterSelect>& ref : listItem)
        if (Item_ChapterSelect* card = ref.Get()) {
            // Distance from the view's centre. With the content at -1100, card 3 at 1710 is 140
            // away and card 4 at 2190 is 340 away, so card 3 wins and the content moves to -960.
            const float d = std::fabs(x + CardX(*card) - kCentreX);
            if (d < best) best = d, nearest = card;
        }
    if (!nearest) return;
    selectChapter = nearest->GetChapter();
    if (engine::GameObject* c = Content(scroll.Get())) {
        engine::TweenManager::KillTarget(c->transform());
        engine::TransformTween::MoveAnchoredX(c->transform(), -(CardX(*nearest) - kCentreX), kSnapTime)
            .SetEase(engine::Ease::OutBack);
    }
    ShowChapterTexts(selectChapter);
    SetNamePlate(true);
    if (!IsPlayable(selectChapter)) {
        if (lbLock)
            lbLock->SetText(Format::Apply(LocalizationManager::Instance().GetLocal("str_popup_chapter_lockopen"),
                                          selectChapter - 1));
        ShowLock(true);
        if (btnSelect) btnSelect->gameObject()->SetActive(false);
    } else {
        ShowLock(false);
        if (btnSelect) btnSelect->gameObject()->SetActive(true);
    }
    if (lbChapter)
        lbChapter->SetText(Format::Apply(LocalizationManager::Instance().GetLocal("str_chapter_title"), selectChapter));
}

void Popup_SelectChapter::OnClick_Select() {
    if (isClosing() || !IsPlayable(selectChapter)) return;
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    UserData::Instance().SetSelectChapter(selectChapter);
    // Copied to a local because hidePopup may end this popup, and the callback runs after it.
    const std::function<void()> chosen = chosen_;
    hidePopup();
    if (chosen) chosen();
}

void Popup_SelectChapter::OnDestroy() {
    // The snap tween works on the content's transform and must not outlive it.
    if (engine::GameObject* c = Content(scroll.Get())) engine::TweenManager::KillTarget(c->transform());
}
