/*
 * Shows one relic's icon, name and effect text from the tables and, in offer mode, lets the player
 * take it. ShowPopup_RelicInfo stores the index, the table row and the callback that OnClick_Add
 * later uses, so it has to run first. A successful add changes the run's data, then runs the
 * callback, then closes the popup.
 */
#include "battle/popups/Popup_RelicInfo.h"

#include "battle/BattleTypes.h"
#include "core/Format.h"
#include "core/GameResources.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/UserData.h"

void RegisterPopup_RelicInfo() {
    engine::TypeRegistry::Register<Popup_RelicInfo>("Popup_RelicInfo")
        .Method("OnClick_Add", &Popup_RelicInfo::OnClick_Add)
        .Method("OnClick_Close", &Popup_RelicInfo::OnClick_Close);
}

void Popup_RelicInfo::ShowPopup_RelicInfo(int idx, bool addRelic, std::function<void()> cb) {
    relicIdx = idx;
    info = TableManager::Data_Relic.GetInfo(idx);
    addCB = std::move(cb);
    if (objAddBall) objAddBall->SetActive(addRelic);
    if (objOK) objOK->SetActive(!addRelic);
    // An unknown index leaves the icon and texts untouched. OnClick_Add refuses a null `info` too,
    // so nothing can be added from such a popup.
    if (!info) return;
    if (spIcon) spIcon->SetSprite(GameResources::GetRelicSprite(info->GetImg()));
    if (lbName) lbName->SetText(info->GetName());
    if (lbDesc)
        lbDesc->SetText(
            Format::Apply(TableManager::Data_Ability.GetText(info->GetAbilityType()), info->GetValue()));
}

void Popup_RelicInfo::OnClick_Add() {
    // A relic owned already (a second tap) is never added twice.
    if (added_ || !info || isClosing()) return;
    // Set before the run is changed and not cleared again, so one popup instance adds at most one
    // relic.
    added_ = true;
    SoundManager::Instance()->PlaySFXSound("sfx_road_relic", 0.6f, false, 0);
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    UserStageData& run = UserData::Instance().StageData();
    if (!run.IsRelic(relicIdx)) run.AddRelic(relicIdx);
    // The callback runs from a local, so it does not depend on the member meanwhile. It is called
    // even if the run had the relic already.
    auto cb = std::move(addCB);
    if (cb) cb();
    hidePopup();
}

void Popup_RelicInfo::OnClick_Close() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    hidePopup();
}

void Popup_RelicInfo::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spIcon", spIcon);
    engine::Field(ar, "lbName", lbName);
    engine::Field(ar, "lbDesc", lbDesc);
    engine::Field(ar, "objAddBall", objAddBall);
    engine::Field(ar, "objOK", objOK);
}
