/*
 * Draws one reward row and pays out its three columns. SetInfo copies the table row and the
 * callback, then RedrawInfo derives every widget from the player's level and the shop record, so
 * the row keeps no claim state of its own. RedrawInfo also wires each cell's tap to OnClick_Get,
 * which repeats the level, pass and claimed checks before it grants, marks, redraws and notifies
 * the owner and the lobby.
 */
#include "popups/Item_Pass.h"

#include <string>

#include "battle/effects/EffectManager.h"
#include "core/SoundManager.h"
#include "core/TopBarTarget.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/Lobby.h"
#include "popups/PopupsTypes.h"
#include "profile/Item_Reward.h"
#include "profile/UserData.h"

void RegisterItem_Pass() {
    engine::TypeRegistry::Register<Item_Pass>("Item_Pass").Method("OnClick_Get", &Item_Pass::OnClick_Get);
}

namespace {

template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    // The sign test comes first because a negative index cast to size_t would turn huge. A list
    // shorter than the columns gives null: index 2 in a list of two.
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].Get() : nullptr;
}

void Show(engine::Image* img, bool on) {
    if (img) img->gameObject()->SetActive(on);
}

// Goods with a counter on the top bar fly their own icon to it; keys have none and fly nothing.
void FlyGoods(const RewardData& reward) {
    if (reward.GetTypeEnum() != E_REWARD::GOODS) return;
    const auto goods = static_cast<E_GOODS>(reward.GetIdx());
    if (goods != E_GOODS::GEM && goods != E_GOODS::GOLD && goods != E_GOODS::ENERGY) return;
    EffectManager* effects = EffectManager::Instance();
    TopBarTarget* bar = TopBarTarget::Installed();
    if (!effects || !bar) return;
    // The landing callback captures nothing and looks the bar up again, since the one found here
    // may be gone when the icons arrive.
    effects->StartMoveIcon(goods, {0, 0}, bar->GetGoodsIconPos(goods), Item_Pass::kFlyIcons, [] {
        if (TopBarTarget* landed = TopBarTarget::Installed()) landed->RedrawGoods();
    });
}

}  // namespace

void Item_Pass::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spLevelBG", spLevelBG);
    engine::Field(ar, "spLine_BG", spLine_BG);
    engine::Field(ar, "spLine_Gauge", spLine_Gauge);
    engine::Field(ar, "lbLevel", lbLevel);
    engine::Field(ar, "listItem", listItem);
    engine::Field(ar, "listGet", listGet);
    engine::Field(ar, "listLock", listLock);
    engine::Field(ar, "list_Reddot", list_Reddot);
}

bool Item_Pass::IsReached() const {
    return UserData::Instance().GetLevel() >= info.GetLevel();
}

bool Item_Pass::IsColumnOpen(int order) {
    if (order == 0) return true;
    // Only 1 and 2 reach the pass lookup; any other column number counts as closed.
    return (order == 1 || order == 2) && UserData::Instance().ShopData().IsBuy_GemPass(order);
}

void Item_Pass::SetInfo(const TableInfo::GemPassInfo& passInfo, std::function<void()> claimed) {
    info = passInfo;
    if (lbLevel) lbLevel->SetText(std::to_string(info.GetLevel()));
    cb = std::move(claimed);
    RedrawInfo();
}

void Item_Pass::RedrawInfo() {
    const bool reached = IsReached();
    const UserShopData& shop = UserData::Instance().ShopData();
    Show(spLine_Gauge.Get(), reached);
    if (spLevelBG) spLevelBG->SetGreyscale(!reached);
    // The tap handlers hold this Ref and resolve it when tapped, doing nothing if it gives null.
    engine::Ref<Item_Pass> self(this);
    for (int c = 0; c < 3; ++c) {
        Item_Reward* cell = At(listItem, c);
        if (!cell) continue;
        cell->SetInfo(info.GetRewardData(c));
        cell->SetTouchCB([self, c] {
            if (Item_Pass* row = self.Get()) row->OnClick_Get(c);
        });
    }
    // Locks sit one index below their columns: entry 0 covers column 1, entry 1 covers column 2,
    // and the free column has none.
    Show(At(listLock, 0), !shop.IsBuy_GemPass(1));
    Show(At(listLock, 1), !shop.IsBuy_GemPass(2));
    for (int c = 0; c < 3; ++c) {
        const bool claimed = shop.IsGemPass_Get(kKeys[c], info.GetLevel());
        Show(At(listGet, c), claimed);
        if (Item_Reward* cell = At(listItem, c)) cell->SetGrayScale(!reached);
        // With a row at level 5 and a player at level 7, column 1 gets its dot only while pass 1
        // is held and its reward is unclaimed.
        Show(At(list_Reddot, c), IsColumnOpen(c) && reached && !claimed);
    }
}

void Item_Pass::OnClick_Get(int order) {
    if (order < 0 || order > 2) return;
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySFXSound("sfx_block", 0.6f);
    // The click sound has already played, so a refused tap is still heard.
    if (!IsReached() || !IsColumnOpen(order)) return;
    UserData& user = UserData::Instance();
    if (user.ShopData().IsGemPass_Get(kKeys[order], info.GetLevel())) return;
    // The grant and its mark are written in this one call, so they land in one commit.
    const RewardData& reward = info.GetRewardData(order);
    user.SetReward(reward);
    user.ShopData().SetGemPass_Get(kKeys[order], info.GetLevel(), true);
    FlyGoods(reward);
    // Must follow the mark, because the redraw reads the claimed flag back from the shop record.
    RedrawInfo();
    if (cb) cb();
    if (Lobby* lobby = Lobby::Find()) lobby->RedrawGemPass_Reddot();
}
