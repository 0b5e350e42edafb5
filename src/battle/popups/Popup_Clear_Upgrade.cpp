/*
 * Offers a ball upgrade, a heal or a plain close, and lets the player make one of them. The
 * upgrade path runs through the list and the preview, whose callbacks lead back to OnClick_Close;
 * the heal calls it directly. That method alone starts the next step and hides the offer.
 */
#include "battle/popups/Popup_Clear_Upgrade.h"

#include "battle/BattleTypes.h"
#include "battle/units/Player.h"
#include "core/Format.h"
#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "battle/popups/BattlePopups.h"
#include "battle/popups/Popup_Clear_UpgradeList.h"

void RegisterPopup_Clear_Upgrade() {
    engine::TypeRegistry::Register<Popup_Clear_Upgrade>("Popup_Clear_Upgrade")
        .Method("OnClick_Upgrade", &Popup_Clear_Upgrade::OnClick_Upgrade)
        .Method("OnClick_HP", &Popup_Clear_Upgrade::OnClick_HP)
        .Method("OnClick_Close", &Popup_Clear_Upgrade::OnClick_Close);
}

void Popup_Clear_Upgrade::ShowPopup_Clear_Upgrade() {
    SetDontBackButton(true);
    if (engine::Text* t = lbHp.Get())
        t->SetText(Format::Apply(LocalizationManager::Instance().GetLocal("str_clear_hp_value"),
                                 BattlePopups::HealPercent()));
    Player* player = BattlePopups::PlayerUnit();
    bool canHeal = player && !player->IsFullHP();
    if (btnHP) btnHP->gameObject()->SetActive(canHeal);
    if (lbCloseOR) lbCloseOR->SetActive(canHeal);
    // The remaining separator sits at 65 when the heal button is shown and at 6 when it is not.
    if (lbHPOR) lbHPOR->transform().SetLocalPosition({0, canHeal ? 65.0f : 6.0f, 0});
}

void Popup_Clear_Upgrade::OnClick_Upgrade() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    if (finished_) return;
    engine::Ref<Popup_Clear_Upgrade> self(this);
    // The callback runs only after an actual upgrade. Closing the list without one leaves this
    // offer open, so the player can still heal or skip.
    PopupManager::Instance()->ShowPopup_Clear_UpgradeList([self] {
        if (Popup_Clear_Upgrade* p = self.Get()) p->OnClick_Close();
    });
}

void Popup_Clear_Upgrade::OnClick_HP() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    // Checked before healing, since the check in OnClick_Close would not stop a second heal.
    if (finished_) return;
    BattlePopups::HealPlayer();
    OnClick_Close();
}

void Popup_Clear_Upgrade::OnClick_Close() {
    if (finished_) return;
    // Set before continuing, so the step after the offer cannot be started twice.
    finished_ = true;
    BattlePopups::ContinueAfterChoice();
    hidePopup();
}

void Popup_Clear_Upgrade::Serialize(engine::Archive& ar) {
    engine::Field(ar, "lbHp", lbHp);
    engine::Field(ar, "btnHP", btnHP);
    engine::Field(ar, "lbHPOR", lbHPOR);
    engine::Field(ar, "lbCloseOR", lbCloseOR);
}
