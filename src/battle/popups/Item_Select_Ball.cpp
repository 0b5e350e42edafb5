/*
 * Presents one offered ball and leads the player from the card to the details popup. SetInfo
 * stores the callback, level and table row and fills the labels; a tap hands the row's index and
 * the level to the popup. The card's own callback runs only when the popup reports back, so a tap
 * alone chooses nothing.
 */
#include "battle/popups/Item_Select_Ball.h"

#include <string>

#include "battle/BattleTypes.h"
#include "core/Format.h"
#include "core/GameResources.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "battle/popups/Popup_BallInfo.h"

void RegisterItem_Select_Ball() {
    engine::TypeRegistry::Register<Item_Select_Ball>("Item_Select_Ball")
        .Method("OnClick_Select", &Item_Select_Ball::OnClick_Select);
}

void Item_Select_Ball::SetInfo(int ballIdx, int level_, std::function<void()> cb_) {
    cb = std::move(cb_);
    level = level_;
    info = TableManager::Data_Ball.GetInfo(ballIdx);
    if (!info) return;
    if (lbTitle) lbTitle->SetText(info->GetName());
    if (lbLevel) lbLevel->SetText("Lv." + std::to_string(level));
    if (lbAtk) lbAtk->SetText(std::to_string(info->GetAtk(level)));
    if (lbCri) lbCri->SetText(std::to_string(info->GetCri(level)));
    if (spIcon) spIcon->SetSprite(GameResources::GetBallSprite(info->GetImg()));
    // The level picks both the ability text and the value put into it, so the two must be read
    // with the same one.
    if (lbDesc) lbDesc->SetText(Format::Apply(info->GetAbility_Text(level), info->GetAbility_Value(level)));
}

void Item_Select_Ball::OnClick_Select() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    if (!info) return;
    // The popup keeps this callback while it is open, and the card may be gone by then; the Ref
    // turns that into a null check.
    engine::Ref<Item_Select_Ball> self(this);
    PopupManager::Instance()->ShowPopup_BallInfo(info->GetIdx(), level, true, [self] {
        if (Item_Select_Ball* card = self.Get(); card && card->cb) {
            // Runs a copy, so the function stays alive even if it replaces the card's callback or
            // destroys the card.
            auto run = card->cb;
            run();
        }
    });
}

void Item_Select_Ball::Serialize(engine::Archive& ar) {
    engine::Field(ar, "lbTitle", lbTitle);
    engine::Field(ar, "lbLevel", lbLevel);
    engine::Field(ar, "lbAtk", lbAtk);
    engine::Field(ar, "lbCri", lbCri);
    engine::Field(ar, "lbDesc", lbDesc);
    engine::Field(ar, "spIcon", spIcon);
}
