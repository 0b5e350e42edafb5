/*
 * Builds one row for each run ball that can still level up and opens the preview for the row that
 * is tapped. When the preview reports an upgrade, the list runs its own callback, which ends the
 * offer behind it, and then hides. Closing the list by its button runs no callback.
 */
#include "battle/popups/Popup_Clear_UpgradeList.h"

#include "battle/BattleTypes.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/ScrollRect.h"
#include "battle/popups/Item_UpgradeBall.h"
#include "battle/popups/Popup_Clear_UpgradeBall.h"
#include "profile/UserData.h"

namespace {
constexpr int kMaxUpgradeLevel = 3;

}  // namespace

void RegisterPopup_Clear_UpgradeList() {
    engine::TypeRegistry::Register<Popup_Clear_UpgradeList>("Popup_Clear_UpgradeList")
        .Method("OnClick_Close", &Popup_Clear_UpgradeList::OnClick_Close);
}

void Popup_Clear_UpgradeList::ShowPopup_Clear_UpgradeList(std::function<void()> cb_) {
    cb = std::move(cb_);
    CreateList();
}

// Adds rows without removing earlier ones, so it is meant to run once per popup.
void Popup_Clear_UpgradeList::CreateList() {
    engine::GameObject* parent = nullptr;
    if (engine::ScrollRect* s = scroll.Get()) parent = s->content.Get() ? s->content.Get() : s->gameObject();
    if (!parent) parent = gameObject();
    engine::Ref<Popup_Clear_UpgradeList> self(this);
    for (const UserStageData::Ball& ball : UserData::Instance().StageData().GetList_Ball()) {
        // A level 2 ball still gets a row; a level 3 ball and an empty entry do not.
        if (!ball || ball->GetLevel() >= kMaxUpgradeLevel) continue;
        engine::GameObject* go = engine::Templates::Instantiate(pfItem, parent);
        Item_UpgradeBall* row = go ? go->GetComponent<Item_UpgradeBall>() : nullptr;
        // If the template cannot be created or has no row component, that ball is left out and the
        // others still appear.
        if (!row) continue;
        list_Item.emplace_back(row);
        row->SetInfo(ball, [self](Item_UpgradeBall& r) {
            if (Popup_Clear_UpgradeList* p = self.Get()) p->CB_Item(r);
        });
    }
}

void Popup_Clear_UpgradeList::CB_Item(Item_UpgradeBall& row) {
    engine::Ref<Popup_Clear_UpgradeList> self(this);
    // Hands over the row's own ball, so the upgrade acts on the ball the row was built from.
    PopupManager::Instance()->ShowPopup_Clear_UpgradeBall<Popup_Clear_UpgradeBall, UserStageData::Ball>(
        row.GetBallData(), [self] {
            Popup_Clear_UpgradeList* p = self.Get();
            if (!p) return;
            // Runs a copy of the callback and leaves cb in place; an empty one is skipped and the
            // list still closes.
            if (auto run = p->cb) run();
            p->hidePopup();
        });
}

void Popup_Clear_UpgradeList::OnClick_Close() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    hidePopup();
}

void Popup_Clear_UpgradeList::Serialize(engine::Archive& ar) {
    engine::Field(ar, "scroll", scroll);
}
