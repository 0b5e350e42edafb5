/*
 * Reveals rewards one at a time and then lays them all out in a grid. StartBoxOpen shows reward
 * showID and advances it; the clip's events come back through Animation_CallBack, which opens the
 * tap gate isTouch, and Update raises the same events itself on a timeout. A tap then leads to the
 * next reveal, to the grid or to closing. Once gridShown_ is set, clip events are ignored until
 * ShowPopup_BoxOpen resets the popup.
 */
#include "popups/Popup_BoxOpen.h"

#include "core/LocalizationManager.h"
#include "engine/Log.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/RichText.h"
#include "engine/resources/Templates.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "core/GameResources.h"
#include "popups/PopupsTypes.h"
#include "profile/GameManager.h"
#include "profile/Item_Reward.h"

void RegisterPopup_BoxOpen() {
    engine::TypeRegistry::Register<Popup_BoxOpen>("Popup_BoxOpen")
        .Method("OnClick_Touch", &Popup_BoxOpen::OnClick_Touch)
        .Method("OnClick_SKIP", &Popup_BoxOpen::OnClick_SKIP)
        .Method("Animation_CallBack", &Popup_BoxOpen::Animation_CallBack);
}

namespace {
void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
void SetTouchText(engine::Text* label, const char* key) {
    if (label) label->SetText(LocalizationManager::Instance().GetLocal(key));
}
}  // namespace

void Popup_BoxOpen::Serialize(engine::Archive& ar) {
    engine::Field(ar, "pfItemReward", pfItemReward);
    engine::Field(ar, "objItem", objItem);
    engine::Field(ar, "objSkip", objSkip);
    engine::Field(ar, "objListItem", objListItem);
    engine::Field(ar, "itemReward", itemReward);
    engine::Field(ar, "layout", layout);
    engine::Field(ar, "lbName", lbName);
    engine::Field(ar, "lbTouch", lbTouch);
    engine::Field(ar, "spBox", spBox);
    engine::Field(ar, "animator", animator);
    engine::Field(ar, "list_boxSprites_Open", list_boxSprites_Open);
    engine::Field(ar, "list_boxSprites_Close", list_boxSprites_Close);
}

std::string Popup_BoxOpen::CheckClip(const engine::AnimationClip* clip) {
    if (!clip) return std::string("no animation state \"") + kState + "\"";
    // Both gaps are collected before reporting, so a clip with neither event reads: has no "SHOW"
    // and "END" event.
    std::string missing;
    for (const char* event : {"SHOW", "END"})
        if (!clip->HasEvent(event)) missing += std::string(missing.empty() ? "" : " and ") + "\"" + event + "\"";
    return missing.empty() ? std::string() : "the clip \"" + clip->name() + "\" has no " + missing + " event";
}

void Popup_BoxOpen::ShowPopup_BoxOpen(int box, const std::vector<RewardData>& datas) {
    // A reused popup starts over: no cells, the single view.
    for (const engine::Ref<Item_Reward>& cell : list_Reward)
        if (cell) engine::GameObject::Destroy(cell->gameObject());
    list_Reward.clear();
    showID = 0;
    gridShown_ = false;
    Show(objItem.Get(), true);
    Show(spBox ? spBox->gameObject() : nullptr, true);
    Show(objListItem.Get(), false);
    rDatas = datas;
    boxIdx = box;
    SetDontBackButton(true);
    // A fault is only logged; the reveal still runs, with Update standing in for the events.
    const std::string fault = CheckClip(animator ? animator->FindClip(kState) : nullptr);
    if (!fault.empty())
        engine::LogError("Popup_BoxOpen: " + fault + "; taps are let through half a second after the clip's length");
    Show(objSkip.Get(), rDatas.size() > 1);
    Show(lbTouch ? lbTouch->gameObject() : nullptr, false);
    engine::GameObject* parent = layout ? layout->gameObject() : gameObject();
    for (const RewardData& data : rDatas) {
        engine::GameObject* go = engine::Templates::Instantiate(pfItemReward, parent);
        Item_Reward* cell = go ? go->GetComponent<Item_Reward>() : nullptr;
        // A reward without a cell is left out of the grid but stays in rDatas, so it still gets
        // its own reveal. list_Reward can therefore be shorter than rDatas, and their indexes need
        // not match.
        if (!cell) {
            engine::LogErrorOnce("Popup_BoxOpen.Item", "Popup_BoxOpen: no reward cell template at " + pfItemReward);
            if (go) engine::GameObject::Destroy(go);
            continue;
        }
        cell->SetInfo(data);
        if (cell->lbValue) cell->lbValue->gameObject()->SetActive(false);
        // Zero width and height keep the cell unseen until ShowRewardList scales it up.
        go->transform().SetLocalScale({0, 0, 1});
        list_Reward.emplace_back(cell);
    }
    SetTouchText(lbTouch.Get(), rDatas.size() > 1 ? "str_boxopen_continue" : "str_boxopen_exit");
    StartBoxOpen();
}

void Popup_BoxOpen::SetBoxSprite(const std::vector<std::string>& list) {
    const size_t i = boxIdx == 201 ? 0 : 1;
    // A list too short for the index leaves the current sprite in place.
    if (spBox && i < list.size()) spBox->SetSprite(GameResources::GetUISprite(list[i]));
}

void Popup_BoxOpen::StartBoxOpen() {
    Show(lbTouch ? lbTouch->gameObject() : nullptr, false);
    // With no rewards, showID 0 is already at the size 0, so the popup goes straight to an empty
    // grid.
    if (showID >= static_cast<int>(rDatas.size())) {
        ShowRewardList();
        return;
    }
    isTouch = false;
    SetBoxSprite(list_boxSprites_Close);
    const engine::AnimationClip* clip = animator ? animator->FindClip(kState) : nullptr;
    if (animator && clip) animator->Play(kState);
    waitEnd_ = true;
    clipTime_ = 0;
    // A clip of 2 s times out at 2.5 s; with no clip the taps open after 0.5 s.
    clipTimeout_ = (clip ? clip->length() : 0.0f) + kEndGrace;
    const RewardData& data = rDatas[showID];
    if (itemReward) itemReward->SetInfo(data);
    if (lbName) {
        lbName->SetText(GameManager::GetRewardName(data));
        // A grade colour that cannot be parsed leaves the label in the colour it had.
        if (auto c = engine::RichText::ParseColor(GameManager::GetEquipGradeTextColor(data.GetGrade()))) lbName->color = *c;
    }
    // Advanced at the start of the reveal, so from here on showID counts the rewards begun. During
    // the third of three it is 3, which is how the callback and the tap handler recognise the last
    // one.
    ++showID;
}

void Popup_BoxOpen::Animation_CallBack(const std::string& key) {
    // An "END" arriving after a skip would otherwise open the taps while the grid is still
    // growing.
    if (gridShown_) return;
    if (key == "SHOW") {
        SetBoxSprite(list_boxSprites_Open);
    } else if (key == "END") {
        waitEnd_ = false;
        Show(lbTouch ? lbTouch->gameObject() : nullptr, true);
        isTouch = true;
        if (showID >= static_cast<int>(rDatas.size())) SetTouchText(lbTouch.Get(), "str_boxopen_exit");
    }
}

void Popup_BoxOpen::Update() {
    if (!waitEnd_ || gridShown_) return;
    clipTime_ += engine::Time::deltaTime();
    if (clipTime_ < clipTimeout_) return;
    // The clip never said "END": open the box and let the taps through as it would have.
    Animation_CallBack("SHOW");
    // "END" clears waitEnd_, so the timeout fires at most once per reveal.
    Animation_CallBack("END");
}

void Popup_BoxOpen::OnClick_Touch() {
    // isTouch stays false from the start of a reveal to its "END", and again while the grid
    // appears.
    if (!isTouch || isClosing()) return;
    // A single reward closes from its reveal without passing through the grid; with more, only a
    // tap on the grid closes.
    if (rDatas.size() <= 1 || gridShown_) {
        hidePopup();
        return;
    }
    if (showID < static_cast<int>(rDatas.size())) StartBoxOpen();
    else ShowRewardList();
}

void Popup_BoxOpen::OnClick_SKIP() {
    // isTouch is not consulted, so skip works in the middle of a clip. The gridShown_ test keeps a
    // second press from starting the tweens and the routine again.
    if (gridShown_ || isClosing()) return;
    SetTouchText(lbTouch.Get(), "str_boxopen_exit");
    ShowRewardList();
}

void Popup_BoxOpen::ShowRewardList() {
    if (animator) animator->Stop();
    // Ends the wait for "END", so Update does not time out a reveal that was cut short.
    waitEnd_ = false;
    gridShown_ = true;
    Show(objSkip.Get(), false);
    Show(spBox ? spBox->gameObject() : nullptr, false);
    Show(objItem.Get(), false);
    Show(objListItem.Get(), true);
    isTouch = false;
    Show(lbTouch ? lbTouch->gameObject() : nullptr, false);
    // The list has only just become active, so the cells are placed now, before they start to
    // grow.
    if (layout) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(layout->gameObject());
    // Cell i waits i * 0.07 s: the first starts at once, the fourth after 0.21 s.
    for (size_t i = 0; i < list_Reward.size(); ++i)
        if (Item_Reward* cell = list_Reward[i].Get())
            engine::TransformTween::Scale(cell->gameObject()->transform(), {1, 1, 1}, kCellTime)
                .SetDelay(kCellStep * static_cast<float>(i));
    StartRoutine(StartListAni());
}

engine::Routine Popup_BoxOpen::StartListAni() {
    // With ten cells the wait is 0.7 s. The last cell starts at 0.63 s and is full size at 0.78 s,
    // so taps open just before it finishes.
    co_await engine::WaitSeconds{kCellStep * static_cast<float>(list_Reward.size())};
    isTouch = true;
    Show(lbTouch ? lbTouch->gameObject() : nullptr, true);
}

void Popup_BoxOpen::OnDestroy() {
    // The tweens act on the cells' transforms, so they are stopped before the popup goes and
    // cannot write to a transform that no longer exists.
    for (const engine::Ref<Item_Reward>& cell : list_Reward)
        if (cell) engine::TweenManager::KillTarget(cell->gameObject()->transform());
    PopupBase::OnDestroy();
}
