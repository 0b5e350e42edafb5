/*
 * Builds the pass list, one row per table entry, and fits the backdrop to it. While the rows are
 * made, their heights are summed into a reached and a locked part by comparing the player's level
 * with each entry; the sums then size the backgrounds and place the dividing line. Rows and the
 * top bar report back through callbacks, and a row's callback refreshes the balances in the bar.
 */
#include "popups/Popup_GemPass.h"

#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/HudUI.h"
#include "popups/Item_Pass.h"
#include "popups/PopupsTypes.h"
#include "profile/UserData.h"

void RegisterPopup_GemPass() {
    engine::TypeRegistry::Register<Popup_GemPass>("Popup_GemPass")
        .Method("OnClick_Hud", &Popup_GemPass::OnClick_Hud);
}

namespace {

// Keeps the width, sets the height; hidden when there is nothing to cover.
void SetHeight(engine::Image* img, float height) {
    if (!img) return;
    engine::Transform& t = img->transform();
    t.SetSizeDelta({t.sizeDelta().x, height});
    img->gameObject()->SetActive(height > 0);
}

}  // namespace

void Popup_GemPass::Serialize(engine::Archive& ar) {
    engine::Field(ar, "pfItem", pfItem);
    engine::Field(ar, "hudUI", hudUI);
    engine::Field(ar, "scroll", scroll);
    engine::Field(ar, "spScroll_BG_1", spScroll_BG_1);
    engine::Field(ar, "spScroll_BG_2", spScroll_BG_2);
    engine::Field(ar, "spScroll_BG_3", spScroll_BG_3);
    engine::Field(ar, "spScroll_BG_Gray", spScroll_BG_Gray);
    engine::Field(ar, "spScroll_Line", spScroll_Line);
    engine::Field(ar, "spLock_1", spLock_1);
    engine::Field(ar, "spLock_2", spLock_2);
}

void Popup_GemPass::ShowPopup_GemPass() {
    // The callbacks go through this Ref and test it when they run, instead of holding a bare
    // pointer to the popup.
    engine::Ref<Popup_GemPass> self(this);
    if (HudUI* bar = hudUI.Get()) {
        bar->InitHudUI();
        bar->SetButton_CB([self](int order) {
            if (Popup_GemPass* p = self.Get()) p->OnClick_Hud(order);
        });
    }
    // Opened again while still listed: the rows are built afresh.
    for (const engine::Ref<Item_Pass>& row : listPass)
        if (row) engine::GameObject::Destroy(row->gameObject());
    listPass.clear();

    engine::GameObject* content = scroll && scroll->content ? scroll->content.Get() : gameObject();
    const int level = UserData::Instance().GetLevel();
    float reached = 0, locked = 0;
    for (const TableInfo::GemPassInfo& info : TableManager::Data_GemPass.GetInfos()) {
        engine::GameObject* go = engine::Templates::Instantiate(pfItem, content);
        Item_Pass* row = go ? go->GetComponent<Item_Pass>() : nullptr;
        if (!row) {
            engine::LogErrorOnce("Popup_GemPass.Item", "Popup_GemPass: no row template at " + pfItem);
            if (go) engine::GameObject::Destroy(go);
            // Every row uses the same template, so one failure ends the loop; the heights then
            // count just the rows that were built.
            break;
        }
        go->SetActive(true);
        listPass.emplace_back(row);
        row->SetInfo(info, [self] {
            if (Popup_GemPass* p = self.Get()) p->GetCB();
        });
        (level >= info.GetLevel() ? reached : locked) += kRowHeight;
    }
    SetHeight(spScroll_BG_1.Get(), reached);
    SetHeight(spScroll_BG_2.Get(), reached);
    SetHeight(spScroll_BG_3.Get(), reached);
    SetHeight(spScroll_BG_Gray.Get(), locked);
    if (engine::Image* line = spScroll_Line.Get()) {
        // Placed at the lower edge of the reached part; with nothing reached it sits at 0.
        line->transform().SetAnchoredPosition({0, -reached});
        line->gameObject()->SetAsLastSibling();
    }
    const UserShopData& shop = UserData::Instance().ShopData();
    // Each lock covers its own pass and stays visible until that one is bought.
    if (spLock_1) spLock_1->gameObject()->SetActive(!shop.IsBuy_GemPass(1));
    if (spLock_2) spLock_2->gameObject()->SetActive(!shop.IsBuy_GemPass(2));
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
}

// Handed to every row as its callback; it redraws the bar and leaves the rows and backgrounds as
// they are.
void Popup_GemPass::GetCB() {
    if (hudUI) hudUI->RedrawGoods();
}

void Popup_GemPass::OnClick_Hud(int /*order*/) {}

// Ends tweens still aimed at the lock images, so none keeps writing to a transform that is going
// away.
void Popup_GemPass::OnDestroy() {
    for (engine::Image* lock : {spLock_1.Get(), spLock_2.Get()})
        if (lock) engine::TweenManager::KillTarget(lock->transform());
}
