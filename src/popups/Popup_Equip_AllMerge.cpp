/*
 * Builds one tile per raised item, sorted and shrunk to nothing, then runs a routine that grows
 * them one after another while the list scrolls along. The flag isAni links the parts: it is set
 * when the popup is shown and cleared when the routine ends or the player cuts it short, and
 * hidePopup reads it to choose between finishing the reveal and closing. The tweens work on the
 * transforms of the tiles and the button, so they are killed by that same target.
 */
#include "popups/Popup_Equip_AllMerge.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/Item_Equip.h"
#include "popups/PopupsTypes.h"

void RegisterPopup_Equip_AllMerge() {
    engine::TypeRegistry::Register<Popup_Equip_AllMerge>("Popup_Equip_AllMerge")
        .Method("hidePopup", &Popup_Equip_AllMerge::hidePopup);
}

namespace {

// A new tile starts every 0.05 s but takes 0.2 s to grow, so about four are in motion at once.
constexpr float kStep = 0.05f;
constexpr float kPopTime = 0.2f;

void SetScale(engine::Transform& t, float s) {
    t.SetLocalScale({s, s, 1});
}

}  // namespace

void Popup_Equip_AllMerge::Serialize(engine::Archive& ar) {
    engine::Field(ar, "pfItem", pfItem);
    engine::Field(ar, "scroll", scroll);
    engine::Field(ar, "btnClose", btnClose);
}

void Popup_Equip_AllMerge::ShowPopup_Equip_AllMerge(const std::vector<Item_Equip*>& datas) {
    isAni = true;
    if (btnClose) SetScale(btnClose->transform(), 0);
    std::vector<Item_Equip*> sorted;
    for (Item_Equip* d : datas)
        if (d && !d->IsBeen()) sorted.push_back(d);
    // Higher grade first, then lower equipment type; the stable sort keeps the incoming order for
    // full ties. Grade/type pairs 3/1, 4/2, 4/0 come out as 4/0, 4/2, 3/1.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Item_Equip* a, const Item_Equip* b) {
        if (a->GetGrade() != b->GetGrade()) return a->GetGrade() > b->GetGrade();
        return a->GetEquipType() < b->GetEquipType();
    });
    engine::GameObject* parent = scroll && scroll->content ? scroll->content.Get() : gameObject();
    for (const Item_Equip* source : sorted) {
        engine::GameObject* go = engine::Templates::Instantiate(pfItem, parent);
        Item_Equip* cell = go ? go->GetComponent<Item_Equip>() : nullptr;
        if (!cell) {
            engine::LogErrorOnce("Popup_Equip_AllMerge.Item", "Popup_Equip_AllMerge: no equipment tile at " + pfItem);
            if (go) engine::GameObject::Destroy(go);
            continue;
        }
        cell->SetInfo(source->GetData());
        cell->SetEquipUI(source->IsEquip());
        SetScale(go->transform(), 0);
        list.emplace_back(cell);
    }
    // The routine reads tile positions in FollowCell, so the layout has to be settled before it
    // starts.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
    ani_ = StartRoutine(StartAni());
}

void Popup_Equip_AllMerge::FollowCell(const Item_Equip& cell) {
    if (!scroll || !scroll->content) return;
    // A tile 600 below the top scrolls the content by 160; one at 300 gives -140, which is raised
    // to 0 so the list stays at its top.
    const float depth = std::abs(cell.transform().anchoredPosition().y) - kVisibleDepth;
    scroll->content->transform().SetAnchoredPosition({0, std::max(depth, 0.0f)});
}

engine::Routine Popup_Equip_AllMerge::StartAni() {
    for (const engine::Ref<Item_Equip>& ref : list) {
        Item_Equip* cell = ref.Get();
        if (!cell) continue;
        engine::TransformTween::Scale(cell->transform(), {1, 1, 1}, kPopTime).SetEase(engine::Ease::OutBack);
        FollowCell(*cell);
        co_await engine::WaitSeconds{kStep};
    }
    if (btnClose)
        engine::TransformTween::Scale(btnClose->transform(), {kCloseScale, kCloseScale, 1}, kPopTime)
            .SetEase(engine::Ease::OutBack);
    // Cleared as the button starts to grow, so a close during that last tween already closes the
    // popup.
    isAni = false;
    co_await engine::WaitFrame{};
}

void Popup_Equip_AllMerge::hidePopup() {
    if (!isAni) {
        PopupBase::hidePopup();
        return;
    }
    // The routine is stopped first; otherwise it would go on starting tweens on tiles that are set
    // to full size here.
    ani_.Stop();
    for (const engine::Ref<Item_Equip>& ref : list) {
        Item_Equip* cell = ref.Get();
        if (!cell) continue;
        // Killed before the scale is set, since a running tween would overwrite the final size.
        engine::TweenManager::KillTarget(cell->transform());
        SetScale(cell->transform(), 1);
    }
    if (!list.empty() && list.back()) FollowCell(*list.back());
    if (btnClose) {
        engine::TweenManager::KillTarget(btnClose->transform());
        SetScale(btnClose->transform(), kCloseScale);
    }
    isAni = false;
}

void Popup_Equip_AllMerge::KillTweens() {
    for (const engine::Ref<Item_Equip>& ref : list)
        if (Item_Equip* cell = ref.Get()) engine::TweenManager::KillTarget(cell->transform());
    if (btnClose) engine::TweenManager::KillTarget(btnClose->transform());
}

void Popup_Equip_AllMerge::OnDestroy() {
    KillTweens();
}
