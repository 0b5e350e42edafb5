/*
 * Shows the relics the table offers and lets the player open one for details or skip them all.
 * Taking a relic and skipping both end in OnClick_Close, which runs the caller's continuation and
 * hides the popup. This class adds no relic to the run itself; it only passes the relic's index to
 * the details popup and waits for its callback.
 */
#include "battle/popups/Popup_Clear_Relic.h"

#include "battle/BattleTypes.h"
#include "core/Format.h"
#include "core/GameResources.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "battle/popups/Popup_RelicInfo.h"

namespace {

// Gives null for an index past the end or an unset reference, so a template with fewer labels or
// images than relics is simply filled as far as it goes.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
}
}  // namespace

void RegisterPopup_Clear_Relic() {
    engine::TypeRegistry::Register<Popup_Clear_Relic>("Popup_Clear_Relic")
        .Method("OnClick_ItemRelic", &Popup_Clear_Relic::OnClick_ItemRelic)
        .Method("OnClick_Refresh", &Popup_Clear_Relic::OnClick_Refresh)
        .Method("OnClick_Close", &Popup_Clear_Relic::OnClick_Close);
}

void Popup_Clear_Relic::ShowPopup_Clear_Relic(std::function<void()> cb) {
    SetDontBackButton(true);
    list_Relic = TableManager::Data_Relic.GetNewRelicList();
    closeCB = std::move(cb);
    RedrawRelic();
}

void Popup_Clear_Relic::RedrawRelic() {
    for (size_t i = 0; i < list_Relic.size(); ++i) {
        const TableInfo::RelicInfo* relic = list_Relic[i];
        // An empty entry leaves its card as it was; the other cards keep their positions, so a
        // card's order still matches its index in list_Relic.
        if (!relic) continue;
        if (engine::Text* name = At(list_RelicName, i)) name->SetText(relic->GetName());
        if (engine::Image* img = At(list_RelicIamge, i))
            img->SetSprite(GameResources::GetRelicSprite(relic->GetImg()));
        if (engine::Text* desc = At(list_RelicDesc, i))
            desc->SetText(Format::Apply(TableManager::Data_Ability.GetText(relic->GetAbilityType()),
                                        relic->GetValue()));
    }
}

void Popup_Clear_Relic::OnClick_ItemRelic(int order) {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    // An undrawn card is empty: nothing to show.
    if (finished_ || order < 0 || order >= static_cast<int>(list_Relic.size()) || !list_Relic[order]) return;
    engine::Ref<Popup_Clear_Relic> self(this);
    // The details popup may outlive this one, so its callback checks the reference before closing
    // the offer.
    PopupManager::Instance()->ShowPopup_RelicInfo(list_Relic[order]->GetIdx(), true, [self] {
        if (Popup_Clear_Relic* p = self.Get()) p->OnClick_Close();
    });
}

void Popup_Clear_Relic::OnClick_Refresh() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    RedrawRelic();
}

void Popup_Clear_Relic::OnClick_Close() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    if (finished_) return;
    // Set before the continuation runs, so a call that comes back here during it stops at the
    // check above. Moving closeCB into a local also leaves nothing to run twice, and an empty
    // callback is allowed.
    finished_ = true;
    auto cb = std::move(closeCB);
    if (cb) cb();
    hidePopup();
}

void Popup_Clear_Relic::Serialize(engine::Archive& ar) {
    engine::Field(ar, "lbTitle", lbTitle);
    engine::Field(ar, "btnRefresh", btnRefresh);
    engine::Field(ar, "list_RelicName", list_RelicName);
    engine::Field(ar, "list_RelicIamge", list_RelicIamge);
    engine::Field(ar, "list_RelicDesc", list_RelicDesc);
}
