/*
 * Turns elapsed time into rewards in separate steps. Current or Of reads the rates from a chapter
 * row, ForSeconds or ForQuick turns them into plain amounts, and Preview can show those amounts
 * without rolling anything. Draw makes the random picks, so each call can give a different bundle;
 * the bundle to be paid should be drawn once and handed to Grant.
 */
#include "popups/OfflineRewards.h"

#include <algorithm>
#include <string>

#include "core/PopupManager.h"
#include "data/Table_Chapter.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "popups/Popup_Reward.h"
#include "profile/GameManager.h"
#include "profile/Item_Reward.h"
#include "profile/ProfileEnums.h"
#include "profile/UserData.h"

namespace {

// A rate the chapter row lacks: nothing of its kind accrues, and the data fault is reported.
int Positive(int value, int chapter, const char* column) {
    if (value > 0) return value;
    engine::LogError("Chapter " + std::to_string(chapter) + ": " + column + " is " + std::to_string(value) +
                     " _ no offline reward of that kind");
    return 0;
}

}  // namespace

OfflineRewards OfflineRewards::Current() {
    // A profile with maximum chapter 0 uses the rates of chapter 1.
    const int chapter = std::max(1, UserData::Instance().GetMaxChapter());
    return Of(TableManager::Data_Chapter.GetInfo(chapter), chapter);
}

OfflineRewards OfflineRewards::Of(const TableInfo::ChapterInfo* row, int chapter) {
    OfflineRewards r;
    if (!row) {
        engine::LogError("Chapter " + std::to_string(chapter) + " has no row _ no offline rewards");
        // The default object has every rate at 0, so later calls on it yield zero amounts.
        return r;
    }
    r.hasChapter_ = true;
    // These two rates are only multiplied, so a negative one is simply raised to 0; the two below
    // are divisors and go through Positive.
    r.coin_ = std::max(0, row->GetOffline_Coin());
    r.exp_ = std::max(0, row->GetOffline_Exp());
    r.scrollSeconds_ = Positive(row->GetOffline_Scroll(), chapter, "offline_scroll");
    r.equipSeconds_ = Positive(row->GetOffline_Equip(), chapter, "offline_equip");
    r.equipGroup_ = row->GetOffline_EquipRandom();
    r.quickDraws_ = std::max(0, row->GetOffline_FastEquipCount());
    return r;
}

OfflineRewards::Amounts OfflineRewards::ForSeconds(int seconds) const {
    Amounts a;
    if (seconds < kBlockSeconds) return a;
    // 1500 seconds hold two whole blocks, or 20 minutes; at 30 coins a minute that is 600 gold.
    // Widening before the multiplication keeps the products in 64 bits.
    const int64_t minutes = static_cast<int64_t>(seconds / kBlockSeconds) * kBlockMinutes;
    a.gold = minutes * coin_;
    a.exp = minutes * exp_;
    // Scrolls and draws divide the full seconds, not whole blocks: at one per 700 seconds, 1500
    // seconds give 2.
    a.scrolls = scrollSeconds_ > 0 ? seconds / scrollSeconds_ : 0;
    a.draws = equipSeconds_ > 0 ? seconds / equipSeconds_ : 0;
    return a;
}

OfflineRewards::Amounts OfflineRewards::ForQuick() const {
    Amounts a;
    a.gold = static_cast<int64_t>(kQuickMinutes) * coin_;
    a.exp = static_cast<int64_t>(kQuickMinutes) * exp_;
    a.scrolls = scrollSeconds_ > 0 ? kQuickSeconds / scrollSeconds_ : 0;
    // The draw count comes straight from the chapter row, so the equipment interval has no effect
    // on a quick claim.
    a.draws = quickDraws_;
    return a;
}

RewardDatas OfflineRewards::Draw(const Amounts& amounts) const {
    RewardDatas rewards;
    rewards.AddRewardData(E_REWARD::GOODS, static_cast<int>(E_GOODS::GOLD), BigInt(amounts.gold), 1);
    rewards.AddRewardData(E_REWARD::EXP, 0, BigInt(amounts.exp), 1);
    if (amounts.scrolls > 0)
        rewards.AddRewardData(GameManager::GetScrollRandom(static_cast<int>(E_REWARD::SCROLL), kRandomRewardIdx,
                                                           amounts.scrolls));
    // Each draw is a separate roll, so one claim can yield different equipment.
    for (int i = 0; i < amounts.draws; ++i) {
        const TableInfo::RandomInfo* pick = TableManager::Data_Random.GetRandomData(equipGroup_);
        if (pick) rewards.AddRewardData(pick->GetRewardData());
    }
    return rewards;
}

void OfflineRewards::Preview(const std::vector<engine::Ref<Item_Reward>>& items, const Amounts& amounts) {
    struct Cell {
        E_REWARD type;
        int idx;
        int64_t amount;
    };
    // The order here must match the widget order in `items`, as the two are paired by index.
    const Cell cells[] = {{E_REWARD::GOODS, static_cast<int>(E_GOODS::GOLD), amounts.gold},
                          {E_REWARD::EXP, 0, amounts.exp},
                          {E_REWARD::SCROLL, kRandomRewardIdx, amounts.scrolls},
                          {E_REWARD::EQUIP, kRandomRewardIdx, amounts.draws}};
    for (size_t i = 0; i < items.size(); ++i) {
        Item_Reward* item = items[i].Get();
        if (!item) continue;
        // The index test guards the array read, and widgets beyond the four cells are hidden.
        const bool shown = i < std::size(cells) && cells[i].amount > 0;
        item->gameObject()->SetActive(shown);
        if (shown) item->SetInfo(RewardData(cells[i].type, cells[i].idx, BigInt(cells[i].amount), 1));
    }
}

void OfflineRewards::Grant(const RewardDatas& rewards) {
    // The profile is credited before the popup is attempted, so the rewards are kept even without
    // a popup manager.
    UserData::Instance().SetReward(rewards);
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_Reward(rewards);
}
