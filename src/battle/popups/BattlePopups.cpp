/*
 * Carries out what follows a stage-clear choice or a lost run, using the current scene, its field
 * and its player. Popups are requested from PopupManager and then looked up, because the lookup is
 * what tells whether one really opened. If it did not, the flow moves on by itself: a failed run
 * is abandoned, and a relic offer gives way to the road.
 */
#include "battle/popups/BattlePopups.h"

#include <cmath>

#include "battle/GameScene.h"
#include "battle/field/GameField.h"
#include "battle/units/Player.h"
#include "core/PopupManager.h"
#include "data/TableManager.h"
#include "data/Table_Stage.h"
#include "engine/core/Ref.h"
#include "battle/popups/Popup_Clear_Relic.h"
#include "battle/popups/Popup_Failed.h"
#include "profile/GameManager.h"

namespace {
constexpr int kAbilityHeal = 4;
}  // namespace


void BattlePopups::ShowFailed() {
    PopupManager* pm = PopupManager::Instance();
    pm->ShowPopup_Failed();
    if (!pm->FindPopup<Popup_Failed>()) EndRunWithoutPopup("Popup_Failed");
}

void BattlePopups::EndRunWithoutPopup(const std::string& popupName) {
    if (GameScene* scene = GameScene::Instance())
        scene->AbandonRun("the popup Prefabs/Popup/" + popupName + " cannot be shown");
}

bool BattlePopups::ShowRelicOffer(std::function<void()> onClose) {
    PopupManager* pm = PopupManager::Instance();
    pm->ShowPopup_Clear_Relic(std::move(onClose));
    return pm->FindPopup<Popup_Clear_Relic>() != nullptr;
}

GameField* BattlePopups::Field() {
    GameScene* scene = GameScene::GetInstanceOrigin();
    return scene ? scene->gameField.Get() : nullptr;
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
    // The share is rounded down: 30 percent of 85 maximum HP is 25.5, so 25 is passed to AddHP.
    // The return value is this computed amount, whatever the player's HP was before.
    int amount = static_cast<int>(
        std::floor(static_cast<float>(HealPercent()) / 100.0f * static_cast<float>(player->GetMaxHP())));
    player->AddHP(amount);
    return amount;
}

void BattlePopups::ContinueAfterChoice() {
    GameField* field = Field();
    if (!field) return;
    // A relic reward of -1 means the stage offers none, so the road starts at once.
    const TableInfo::StageInfo* stage = field->GetStageInfo();
    if (!stage || stage->GetClearReward_Relic() == -1) {
        field->ReadyStageRoad();
        return;
    }
    // The popup may close after the field is gone, so the callback holds a Ref and checks it
    // again.
    engine::Ref<GameField> safe(field);
    auto road = [safe] {
        if (GameField* f = safe.Get()) f->ReadyStageRoad();
    };
    // Without the offer the road would wait for a close that never comes.
    if (!ShowRelicOffer(road)) road();
}
