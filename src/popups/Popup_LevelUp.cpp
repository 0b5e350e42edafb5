/*
 * Shows queued level-ups one page at a time from two deques, list_Level and listDatas, whose
 * entries pair up by position. ShowInfo takes the front pair, fills reward cells kept from earlier
 * pages and starts the timer that sets isHide. hidePopup does nothing until isHide is true, then
 * calls ShowInfo for the next pair or closes the popup.
 */
#include "popups/Popup_LevelUp.h"

#include "core/Format.h"
#include "core/LocalizationManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "popups/PopupsTypes.h"
#include "profile/Item_Reward.h"

void RegisterPopup_LevelUp() {
    engine::TypeRegistry::Register<Popup_LevelUp>("Popup_LevelUp").Method("hidePopup", &Popup_LevelUp::hidePopup);
}

namespace {

constexpr float kTitleTime = 0.3f;
constexpr float kCellTime = 0.2f;
constexpr float kCellDelay = 0.3f;
constexpr float kCellStep = 0.1f;

// Cells and title are reused from page to page, so the old tween is killed before the scale
// restarts from zero.
void PopIn(engine::Transform& tr, float time, float delay) {
    engine::TweenManager::KillTarget(tr);
    tr.SetLocalScale({0, 0, 1});
    engine::TransformTween::Scale(tr, {1, 1, 1}, time).SetDelay(delay).SetEase(engine::Ease::OutBack);
}

}  // namespace

void Popup_LevelUp::Serialize(engine::Archive& ar) {
    engine::Field(ar, "pfItem_Reward", pfItem_Reward);
    engine::Field(ar, "layout", layout);
    engine::Field(ar, "spTitle", spTitle);
    engine::Field(ar, "lbLevelTitle", lbLevelTitle);
    engine::Field(ar, "lbLevelDesc", lbLevelDesc);
    engine::Field(ar, "lbTap", lbTap);
}

void Popup_LevelUp::ShowPopup_LevelUp(int level, const RewardDatas& datas) {
    list_Level.push_front(level);
    listDatas.push_front(datas);
    ShowInfo();
}

// Only queues: the page on screen stays, and hidePopup reaches the new one later.
void Popup_LevelUp::AddRewardDatas(int level, const RewardDatas& datas) {
    list_Level.push_back(level);
    listDatas.push_back(datas);
}

void Popup_LevelUp::ShowInfo() {
    // Calls the base version because this class's hidePopup would return while isHide is false.
    if (list_Level.empty() || listDatas.empty()) {
        PopupBase::hidePopup();
        return;
    }
    isHide = false;
    if (lbTap) lbTap->gameObject()->SetActive(false);
    if (spTitle) PopIn(spTitle->transform(), kTitleTime, 0);
    for (const engine::Ref<Item_Reward>& cell : list_Reward)
        if (cell) cell->gameObject()->SetActive(false);

    const int level = list_Level.front();
    // A copy, since the pop below destroys the queued entry while the loop still needs its
    // rewards.
    const RewardDatas datas = listDatas.front();
    list_Level.pop_front();
    listDatas.pop_front();

    if (lbLevelDesc)
        lbLevelDesc->SetText(
            Format::Apply(LocalizationManager::Instance().GetLocal("str_popup_lvup_desc"), level));

    engine::GameObject* parent = layout ? layout->gameObject() : gameObject();
    size_t i = 0;
    for (const RewardDatas::Entry& entry : datas.GetRewardDatas()) {
        // i does not advance for an empty entry, so cells and delays stay without gaps.
        if (!entry) continue;
        Item_Reward* cell = i < list_Reward.size() ? list_Reward[i].Get() : nullptr;
        if (!cell) {
            engine::GameObject* go = engine::Templates::Instantiate(pfItem_Reward, parent);
            cell = go ? go->GetComponent<Item_Reward>() : nullptr;
            if (!cell) {
                engine::LogErrorOnce("Popup_LevelUp.Item",
                                     "Popup_LevelUp: no reward cell template at " + pfItem_Reward);
                if (go) engine::GameObject::Destroy(go);
                // Leaves only the loop: the page still gets its guard timer below and can be
                // closed.
                break;
            }
            // A slot whose cell is gone is refilled in place; otherwise the list grows by one.
            if (i < list_Reward.size())
                list_Reward[i] = cell;
            else
                list_Reward.emplace_back(cell);
        }
        cell->SetInfo(*entry);
        cell->gameObject()->SetActive(true);
        // The cells appear in turn: the third, with i = 2, starts at 0.3 + 0.1 * 2 = 0.5 seconds
        // and ends at 0.7.
        PopIn(cell->gameObject()->transform(), kCellTime, kCellDelay + kCellStep * static_cast<float>(i));
        ++i;
    }

    if (engine::Text* tap = lbTap.Get()) {
        engine::Transform& tr = tap->transform();
        engine::TweenManager::KillTarget(tr);
        tr.SetLocalScale({0, 0, 1});
        tap->gameObject()->SetActive(true);
        // A zero-length scale after the delay: the label stays at size zero for the guard second,
        // then appears at once as closing is allowed.
        engine::TransformTween::Scale(tr, {1, 1, 1}, 0).SetDelay(kGuardSeconds).OnComplete([this] {
            isHide = true;
        });
    } else {
        // Without the label the guard still has to end, or the page could never be closed.
        engine::Tween::Value(0, 1, kGuardSeconds, [](float) {}).SetLink(this).OnComplete([this] {
            isHide = true;
        });
    }
}

void Popup_LevelUp::hidePopup() {
    if (!isHide) return;
    if (!list_Level.empty()) {
        ShowInfo();
        return;
    }
    if (spTitle) engine::TweenManager::KillTarget(spTitle->transform());
    if (lbTap) engine::TweenManager::KillTarget(lbTap->transform());
    PopupBase::hidePopup();
}
