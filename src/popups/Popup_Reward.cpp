/*
 * Builds a hidden cell for each reward, reveals the cells one by one in a routine, and on closing
 * sends icons to the top bar. ShowPopup_Reward fills list and notes which kinds of reward are
 * present. StartShowAni then walks that list and clears isAni once the last cell has settled,
 * which is what OnClick_Close waits for. FlyIcons reads the noted kinds, so they have to be
 * gathered before the popup can be closed.
 */
#include "popups/Popup_Reward.h"

#include "battle/effects/EffectManager.h"
#include "core/GameResources.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TopBarTarget.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTween.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "profile/GameManager.h"
#include "popups/PopupsTypes.h"
#include "profile/Item_Reward.h"
#include "profile/UserData.h"

void RegisterPopup_Reward() {
    engine::TypeRegistry::Register<Popup_Reward>("Popup_Reward").Method("OnClick_Close", &Popup_Reward::OnClick_Close);
}

namespace {

// A pop lasts two steps, so each cell is still shrinking into place when the next one appears.
constexpr float kStep = 0.1f;
constexpr float kPopScale = 3.0f;
constexpr float kPopTime = 0.2f;

// Flies one group of goods icons from the middle of the screen to its counter; each landing redraws it.
void FlyGoods(EffectManager& effects, E_GOODS type) {
    TopBarTarget* bar = TopBarTarget::Installed();
    if (!bar) return;
    effects.StartMoveIcon(GameResources::GetUISprite(GameManager::GetGoodsIcon(type)), {0, 0},
                          bar->GetGoodsIconPos(type), Popup_Reward::kIconsPerKind, [] {
                              // The bar is looked up again on landing, because the one found at
                              // take-off may be gone by then.
                              if (TopBarTarget* landed = TopBarTarget::Installed()) landed->RedrawGoods();
                          });
}

}  // namespace

void Popup_Reward::Serialize(engine::Archive& ar) {
    engine::Field(ar, "pfItemReward", pfItemReward);
    engine::Field(ar, "layout", layout);
    engine::Field(ar, "lbText", lbText);
}

void Popup_Reward::ShowPopup_Reward(const RewardDatas& datas) {
    std::vector<RewardData> records;
    // Empty entries are dropped here, so the other overload can work on plain values.
    for (const RewardDatas::Entry& entry : datas.GetRewardDatas())
        if (entry) records.push_back(*entry);
    ShowPopup_Reward(records);
}

void Popup_Reward::ShowPopup_Reward(const std::vector<RewardData>& datas) {
    isAni = true;
    SetDontBackButton(true);
    if (lbText) lbText->gameObject()->SetActive(false);
    engine::GameObject* parent = layout ? layout->gameObject() : gameObject();
    for (const RewardData& data : datas) {
        engine::GameObject* go = engine::Templates::Instantiate(pfItemReward, parent);
        Item_Reward* cell = go ? go->GetComponent<Item_Reward>() : nullptr;
        // A reward whose cell cannot be built is skipped before the switch below, so it sends no
        // icons on closing either. An instance without the component is destroyed, or it would
        // stay in the layout as a blank cell.
        if (!cell) {
            engine::LogErrorOnce("Popup_Reward.Item",
                                 "Popup_Reward: no reward cell template at " + pfItemReward);
            if (go) engine::GameObject::Destroy(go);
            continue;
        }
        cell->SetInfo(data);
        list.emplace_back(cell);
        go->SetActive(false);
        // These are flags, not counts: two gold rewards still send one group of kIconsPerKind
        // icons. Other goods and other reward types send none.
        switch (data.GetTypeEnum()) {
            case E_REWARD::EXP:
                isExp = true;
                break;
            case E_REWARD::GOODS:
                if (data.GetIdx() == static_cast<int>(E_GOODS::GEM)) isGem = true;
                if (data.GetIdx() == static_cast<int>(E_GOODS::GOLD)) isGold = true;
                if (data.GetIdx() == static_cast<int>(E_GOODS::ENERGY)) isEnergy = true;
                break;
            default:
                break;
        }
    }
    StartRoutine(StartShowAni());
    SoundManager::Instance()->PlaySFXSound("sfx_reward", 0.6f, false, 0);
}

engine::Routine Popup_Reward::StartShowAni() {
    // The loop holds its place in list across every wait, so list must not grow or be cleared
    // while the routine runs.
    for (const engine::Ref<Item_Reward>& ref : list) {
        Item_Reward* cell = ref.Get();
        if (!cell) continue;
        engine::Transform& tr = cell->gameObject()->transform();
        tr.SetLocalScale({kPopScale, kPopScale, 1});
        cell->gameObject()->SetActive(true);
        engine::TransformTween::Scale(tr, {1, 1, 1}, kPopTime).SetEase(engine::Ease::OutBack);
        // Rebuilt right after the cell becomes active, so the grid has placed it by the time it is
        // first drawn.
        if (layout) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(layout->gameObject());
        co_await engine::WaitSeconds{kStep};
    }
    // The last cell has had one step of its pop by now and needs a second. With 5 cells the last
    // starts at 0.4 s, its pop ends at 0.6 s, and that is when closing is allowed.
    co_await engine::WaitSeconds{kStep};
    isAni = false;
    if (lbText) lbText->gameObject()->SetActive(true);
    co_await engine::WaitFrame{};
}

void Popup_Reward::OnClick_Close() {
    if (isAni || isClosing()) return;
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    PopupManager* pm = PopupManager::Instance();
    if (pm) pm->ShowTouchBlock(true);
    // The touch block covers the whole sequence: the icons set off, the popup hides, and only then
    // are level-ups checked.
    FlyIcons();
    hidePopup();
    UserData::Instance().CheckExpLevelUp();
    if (pm) pm->ShowTouchBlock(false);
}

void Popup_Reward::FlyIcons() {
    EffectManager* effects = EffectManager::Instance();
    TopBarTarget* bar = TopBarTarget::Installed();
    if (!effects || !bar) return;
    if (isGold) FlyGoods(*effects, E_GOODS::GOLD);
    if (isEnergy) FlyGoods(*effects, E_GOODS::ENERGY);
    if (isGem) FlyGoods(*effects, E_GOODS::GEM);
    // Experience passes no landing callback, unlike the goods, whose counters are redrawn on
    // arrival.
    if (isExp)
        effects->StartMoveIcon(GameResources::GetUISprite("Icon_Exp"), {0, 0}, bar->GetExpIconPos(),
                               kIconsPerKind);
}
