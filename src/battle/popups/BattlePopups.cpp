#include "battle/popups/BattlePopups.h"

#include <cmath>

#include "battle/BattlePopupLink.h"
#include "battle/GameScene.h"
#include "battle/field/GameField.h"
#include "battle/GameSceneLink.h"
#include "battle/units/Player.h"
#include "core/PopupManager.h"
#include "data/TableManager.h"
#include "data/Table_Stage.h"
#include "engine/core/Ref.h"
#include "battle/popups/Popup_Clear.h"
#include "battle/popups/Popup_Clear_Relic.h"
#include "battle/popups/Popup_Clear_Select.h"
#include "battle/popups/Popup_Clear_Upgrade.h"
#include "battle/popups/Popup_Failed.h"
#include "battle/popups/Popup_Revive.h"
#include "profile/GameManager.h"

namespace {
constexpr int kAbilityHeal = 4;
}  // namespace

void BattlePopups::Bind() {
    auto& link = BattlePopupLink::Instance();
    link.showClear = [] {
        PopupManager* pm = PopupManager::Instance();
        pm->ShowPopup_Clear();
        if (!pm->FindPopup<Popup_Clear>()) EndRunWithoutPopup("Popup_Clear");
    };
    // A choice that cannot be offered is skipped: the relic offer and the road come next.
    link.showClearSelect = [] {
        PopupManager* pm = PopupManager::Instance();
        pm->ShowPopup_Clear_Select();
        if (!pm->FindPopup<Popup_Clear_Select>()) ContinueAfterChoice();
    };
    link.showClearUpgrade = [] {
        PopupManager* pm = PopupManager::Instance();
        pm->ShowPopup_Clear_Upgrade();
        if (!pm->FindPopup<Popup_Clear_Upgrade>()) ContinueAfterChoice();
    };
    link.showClearRelic = &BattlePopups::ShowRelicOffer;
    link.showFailed = &BattlePopups::ShowFailed;
    link.showRevive = [](std::function<void()> onRevive) {
        PopupManager* pm = PopupManager::Instance();
        pm->ShowPopup_Revive(std::move(onRevive));
        if (!pm->FindPopup<Popup_Revive>()) ShowFailed();
    };
}

void BattlePopups::ShowFailed() {
    PopupManager* pm = PopupManager::Instance();
    pm->ShowPopup_Failed();
    if (!pm->FindPopup<Popup_Failed>()) EndRunWithoutPopup("Popup_Failed");
}

void BattlePopups::EndRunWithoutPopup(const std::string& popupName) {
    if (GameScene* scene = GameScene::Instance())
        scene->AbandonRun("the popup Prefabs/Popup/" + popupName + " cannot be shown");
}

void BattlePopups::ShowRelicOffer(std::function<void()> onClose) {
    PopupManager* pm = PopupManager::Instance();
    pm->ShowPopup_Clear_Relic(onClose);
    // Without the offer the road would wait for a close that never comes.
    if (!pm->FindPopup<Popup_Clear_Relic>() && onClose) onClose();
}

GameField* BattlePopups::Field() {
    return GameSceneLink::Instance().gameField.Get();
}

Player* BattlePopups::PlayerUnit() {
    GameField* field = Field();
    return field ? field->player.Get() : nullptr;
}

int BattlePopups::HealPercent() {
    int h = TableManager::GetDefineValueInt("hp_hilling");
    if (GameManager::IsAbilityActive(kAbilityHeal)) h += GameManager::GetAbilityValue(kAbilityHeal);
    return h;
}

int BattlePopups::HealPlayer() {
    Player* player = PlayerUnit();
    if (!player) return 0;
    int amount = static_cast<int>(
        std::floor(static_cast<float>(HealPercent()) / 100.0f * static_cast<float>(player->GetMaxHP())));
    player->AddHP(amount);
    return amount;
}

void BattlePopups::ContinueAfterChoice() {
    GameField* field = Field();
    if (!field) return;
    const TableInfo::StageInfo* stage = field->GetStageInfo();
    if (!stage || stage->GetClearReward_Relic() == -1) {
        field->ReadyStageRoad();
        return;
    }
    engine::Ref<GameField> safe(field);
    ShowRelicOffer([safe] {
        if (GameField* f = safe.Get()) f->ReadyStageRoad();
    });
}
