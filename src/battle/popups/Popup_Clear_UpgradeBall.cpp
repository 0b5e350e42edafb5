/*
 * Compares a ball's values at its current level with those at the next one and applies the
 * level-up on request. The show method fills the current values first, then either lays the popup
 * out for a ball at its top level or adds the next level's values. OnClick_Upgrade raises the
 * level and notifies the list that opened the preview, while OnClick_Close only hides the popup.
 */
#include "battle/popups/Popup_Clear_UpgradeBall.h"

#include <string>

#include "battle/BattleTypes.h"
#include "core/Format.h"
#include "core/GameResources.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/IdxLevelData.h"

namespace {

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
// Moves x and y but keeps the depth set in the template.
void SetLocal(engine::GameObject* go, float x, float y) {
    if (!go) return;
    engine::Vec3 p = go->transform().localPosition();
    go->transform().SetLocalPosition({x, y, p.z});
}
void SetLocalX(engine::GameObject* go, float x) {
    if (go) SetLocal(go, x, go->transform().localPosition().y);
}

}  // namespace

void RegisterPopup_Clear_UpgradeBall() {
    engine::TypeRegistry::Register<Popup_Clear_UpgradeBall>("Popup_Clear_UpgradeBall")
        .Method("OnClick_Upgrade", &Popup_Clear_UpgradeBall::OnClick_Upgrade)
        .Method("OnClick_Close", &Popup_Clear_UpgradeBall::OnClick_Close);
}

void Popup_Clear_UpgradeBall::ShowPopup_Clear_UpgradeBall(const std::shared_ptr<IdxLevelData>& data,
                                                          std::function<void()> cb) {
    // Shares the caller's ball object instead of copying it, so AddLevel later changes that same
    // object and nothing has to be written back.
    ballData = data;
    cb_upgrade = std::move(cb);
    const TableInfo::BallInfo* info =
        ballData ? TableManager::Data_Ball.GetInfo(ballData->GetIdx()) : nullptr;
    // With no ball, or an index the table does not know, the labels keep their template contents.
    if (!info) return;
    if (spIcon) {
        spIcon->SetSprite(GameResources::GetBallSprite(info->GetImg()));
        spIcon->SetNativeSize();
    }
    SetText(lbName, info->GetName());
    const int level = ballData->GetLevel();
    SetText(lbNor_Be, std::to_string(info->GetAtk(level)));
    SetText(lbCri_Be, std::to_string(info->GetCri(level)));
    SetText(lbDesc_Be, Format::Apply(info->GetAbility_Text(level), info->GetAbility_Value(level)));
    engine::GameObject* close = btnClose ? btnClose->gameObject() : nullptr;
    // Level 3 is the top, matching kMaxUpgradeLevel in the upgrade list; change the two together.
    // The list leaves such balls out, but the popup can still show one.
    if (level > 2) {
        SetActive(objNorNextValue.Get(), false);
        SetActive(objCriNextValue.Get(), false);
        if (btnUpgrade) btnUpgrade->gameObject()->SetActive(false);
        // With the upgrade button gone, the close button takes the centre; otherwise it stands at
        // 150 beside it.
        SetLocalX(close, 0);
        // The next values are hidden, so the current ones move to the positions also used below
        // for a value that does not change.
        SetLocal(objNorValue.Get(), -85, -12.5f);
        SetLocal(objCriValue.Get(), 65, -12.5f);
        SetText(lbDesc_Af, "");
        return;
    }
    if (btnUpgrade) btnUpgrade->gameObject()->SetActive(true);
    SetLocalX(close, 150);
    const int next = level + 1;
    SetText(lbNor_Af, std::to_string(info->GetAtk(next)));
    SetText(lbCri_Af, std::to_string(info->GetCri(next)));
    // Each value is judged by itself. If attack goes from 10 to 12 while critical stays at 20,
    // attack moves left to -117.7 to make room for its next value, and critical stays at 65 with
    // its next value hidden.
    const bool norChanges = info->GetAtk(next) != info->GetAtk(level);
    const bool criChanges = info->GetCri(next) != info->GetCri(level);
    SetActive(objNorNextValue.Get(), norChanges);
    SetActive(objCriNextValue.Get(), criChanges);
    SetLocal(objNorValue.Get(), norChanges ? -117.7f : -85.0f, -12.5f);
    SetLocal(objCriValue.Get(), criChanges ? 33.0f : 65.0f, -12.5f);
    SetText(lbDesc_Af, Format::Apply(info->GetAbility_Text(next), info->GetAbility_Value(next)));
}

void Popup_Clear_UpgradeBall::OnClick_Upgrade() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    // Stops a second tap from adding two levels, and an upgrade tapped while the popup is already
    // closing.
    if (upgraded_ || !ballData || isClosing()) return;
    upgraded_ = true;
    // Must come before the callback, which closes the list and moves the run on to its next step.
    ballData->AddLevel(1);
    // Taken out of the field first, so it can run only once and stays alive in the local while it
    // runs.
    auto cb = std::move(cb_upgrade);
    if (cb) cb();
    hidePopup();
}

void Popup_Clear_UpgradeBall::OnClick_Close() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    // The callback is not run, so the list underneath stays open for another pick.
    hidePopup();
}

void Popup_Clear_UpgradeBall::Serialize(engine::Archive& ar) {
    engine::Field(ar, "lbName", lbName);
    engine::Field(ar, "spIcon", spIcon);
    engine::Field(ar, "lbNor_Be", lbNor_Be);
    engine::Field(ar, "lbNor_Af", lbNor_Af);
    engine::Field(ar, "lbCri_Be", lbCri_Be);
    engine::Field(ar, "lbCri_Af", lbCri_Af);
    engine::Field(ar, "lbDesc_Be", lbDesc_Be);
    engine::Field(ar, "lbDesc_Af", lbDesc_Af);
    engine::Field(ar, "btnUpgrade", btnUpgrade);
    engine::Field(ar, "btnClose", btnClose);
    engine::Field(ar, "objNorValue", objNorValue);
    engine::Field(ar, "objNorNextValue", objNorNextValue);
    engine::Field(ar, "objCriValue", objCriValue);
    engine::Field(ar, "objCriNextValue", objCriNextValue);
}
