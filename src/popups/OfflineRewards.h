#pragma once

#include <cstdint>
#include <vector>

#include "core/RewardData.h"
#include "engine/core/Ref.h"

namespace TableInfo {
struct ChapterInfo;
}
class Item_Reward;

// What offline time is worth, at the rates of the highest reached chapter (chapter 1 before any clear).
// Time counts in whole blocks of 600 seconds, each worth 10 minutes of the per-minute gold and experience;
// scrolls and equipment draws come one per so many seconds. A chapter without a row, or a rate of 0 or
// less, gives nothing of that kind and is logged: nothing ever divides by it.
class OfflineRewards {
  public:
    static constexpr int kBlockSeconds = 600;
    static constexpr int kBlockMinutes = 10;
    // A quick claim is worth five hours.
    static constexpr int kQuickSeconds = 18000;
    static constexpr int kQuickMinutes = 300;

    // The amounts of one claim or preview.
    struct Amounts {
        int64_t gold = 0;
        int64_t exp = 0;
        int scrolls = 0;
        int draws = 0;
    };

    // The rates of the profile's highest reached chapter.
    static OfflineRewards Current();
    // The rates of one chapter row (null: no row).
    static OfflineRewards Of(const TableInfo::ChapterInfo* row, int chapter);

    bool HasChapter() const { return hasChapter_; }
    int CoinPerMinute() const { return coin_; }
    int ExpPerMinute() const { return exp_; }

    // An accrual of `seconds`: nothing below one block.
    Amounts ForSeconds(int seconds) const;
    // A quick claim: five hours of gold, experience and scrolls, and the chapter's fixed number of draws.
    Amounts ForQuick() const;
    // The bundle a claim grants: gold and experience (always, even 0), the scrolls as single scrolls of
    // random kinds, and each draw rolled in the chapter's random group (a roll that hits no row adds nothing).
    RewardDatas Draw(const Amounts& amounts) const;

    // The preview in four widgets (gold, experience, random scrolls, random equipment): each shown only
    // with an amount above 0.
    static void Preview(const std::vector<engine::Ref<Item_Reward>>& items, const Amounts& amounts);
    // Grants the rewards and then shows them in the reward popup.
    static void Grant(const RewardDatas& rewards);

  private:
    bool hasChapter_ = false;
    int coin_ = 0;
    int exp_ = 0;
    int scrollSeconds_ = 0;
    int equipSeconds_ = 0;
    int equipGroup_ = 0;
    int quickDraws_ = 0;
};
