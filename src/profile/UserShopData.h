#pragma once

#include <string>

#include "profile/Save_ShopData.h"
#include "profile/WallTime.h"

// The shop's saved state: the six daily-shop slots, ad cool-downs, daily counters, the box and special-draw
// countdowns, gem-pass claims, chapter-pack flags and the first reward. Every change is written to
// "Save_ShopData" at once (staged; the frame loop commits), so an action that pays, grants and counts in
// one call lands in one commit. Times are on the game clock (UserData::GetGameTime), never the device's.
class UserShopData {
  public:
    // Countdown starts: every 10th paid gold-key box and every 10th single special draw hold an elite
    // item, every 50th special draw an S-grade item.
    static constexpr int kBoxEliteEvery = 10;
    static constexpr int kSpecialSGradeEvery = 50;
    static constexpr int kSpecialEliteEvery = 10;
    // The daily shop's ad slot: claims a day and seconds between two claims.
    static constexpr int kAdsGemClaims = 3;
    static constexpr int kAdsGemCoolSeconds = 300;
    static constexpr int kAdsGoldClaims = 2;
    static constexpr int kDailySlots = 6;
    static constexpr int kAdsSlot = 1;
    static constexpr int kAdsSlotPriceType = 99;
    static constexpr int kBoxAds1 = 101;
    static constexpr int kBoxAds2 = 102;

    UserShopData();

    // ---- day roll-over and the daily shop
    // The daily reset (the profile's day roll-over): refill counters, ad gold 0, then a new daily draw.
    void InitNextDay();
    // Fewer than six slots held, or 24 hours of game clock since the last draw.
    bool IsDailyRefresh() const;
    // Draws the six slots at the game clock: slot 1 the ad slot, slots 2..6 one pick of their random
    // group with an amount in [min, max) and a weighted discount. A slot whose row or group yields nothing
    // stays absent (logged); the other slots are still drawn.
    void SetDailyRefresh();
    // The slot's record, or null when the slot is absent.
    ShopDailyData* GetDailyShopData(int idx) { return record_.dailyData.Find(idx); }
    const ShopDailyData* GetDailyShopData(int idx) const { return record_.dailyData.Find(idx); }
    // One more claim of the slot; nothing for an absent slot.
    void SetShopDailyBuy(int idx);
    WallTime GetDailyRefreshTime() const { return record_.dailyRefreshTime.value_or(WallTime::Min()); }

    // ---- the ad slot's cool-down (300 s after each claim)
    void SetAdsGemCoolTime();
    int64_t GetAdsGemRemainTime() const;

    // ---- the free ad boxes 101 and 102
    // Starts the box's cool-down ("ads_shop_box1_cooltime" / "ads_shop_box2_cooltime" hours); other boxes
    // change nothing. Writes in every case.
    void SetBoxAds(int boxIdx);
    // The box's ad opening is available (its time is before the game clock); false for other boxes.
    bool IsBoxAds(int boxIdx) const;
    // Seconds until the ad opening; 0 when available. Boxes other than 101 read box 102's time.
    int64_t GetRemainTime(int boxIdx) const;
    // Seconds until the special offer ends (the "shop_s_pack" date); 0 once it has passed.
    int64_t GetSpecial_RemainTime() const;

    // ---- daily counters
    int GetAdsGoldCount() const { return record_.ads_Gold_Count; }
    void SetAdsGoldCount(int count);
    // An ad-gold claim is left today.
    bool IsAdsGold() const { return record_.ads_Gold_Count < kAdsGoldClaims; }
    int GetEnergyBuy_Gem() const { return record_.energy_buy_gem; }
    void AddEnergyBuy_Gem(int add, bool save = true);
    void SetEnergyBuy_Gem(int value, bool save = true);
    int GetEnergyBuy_Ads() const { return record_.energy_buy_ads; }
    void AddEnergyBuy_Ads(int add, bool save = true);
    void SetEnergyBuy_Ads(int value, bool save = true);

    // ---- countdowns of the box and special draws
    int GetBoxEliteCount() const { return record_.boxEliteCount; }
    void AddBoxEliteCount(int add);  // always writes
    void SetBoxEliteCount(int value);
    int GetSpecialCount() const { return record_.boxSpecialCount; }
    void AddSpecialCount(int add, bool save = true);
    void SetSpecialCount(int value, bool save = true);
    int GetSpecial_EliteCount() const { return record_.boxSpecial_EliteCount; }
    void AddSpecial_EliteCount(int add, bool save = true);
    void SetSpecial_EliteCount(int value, bool save = true);

    // The countdown step of one paid gold-key box (free boxes never count): answers the elite items to
    // draw, 1 on the tenth box (the countdown restarts at 10), else 0 after lowering it. Writes.
    int TakeBoxElite();
    struct SpecialPicks {
        int elite = 0;
        int sGrade = 0;
    };
    // The countdown step of the special draw of `draws` items (1 or 10). One draw: lowers the S-grade
    // countdown, and at 0 or less adds 50 and gives one S-grade item leaving the elite countdown alone;
    // otherwise lowers the elite countdown and at 0 or less adds 10 and gives one elite item. Ten draws:
    // always one elite item; lowers the S-grade countdown by 10, and at 0 or less adds 50 and gives one
    // S-grade item (an overshoot carries: from 5 a ten-draw leaves 45). Writes.
    SpecialPicks TakeSpecialPicks(int draws);

    // ---- packs, purchases, first reward, gem pass
    // The pack's flag; false when absent.
    bool IsChapterPack(int idx) const { return record_.chapterPack.Get(idx, false); }
    // Any purchase was ever made (the first reward can be claimed).
    bool IsBuyIAP() const { return !record_.buyIAP.Empty(); }
    bool IsFirstReward() const { return record_.isFirstReward; }
    void SetFirstReward(bool collected);
    // Track 1 reads the first pass, any other the second.
    bool IsBuy_GemPass(int id) const { return id == 1 ? record_.isGemPass_1 : record_.isGemPass_2; }
    // The claim mark of a gem-pass step ("FREE", "GEM_PASS_1", "GEM_PASS_2"); false when absent.
    bool IsGemPass_Get(const std::string& key, int level) const;
    // Sets the claim mark; a key other than the three is refused (logged), as the record could not keep it.
    void SetGemPass_Get(const std::string& key, int level, bool get);

    void Save_ShopData();
    void Load_ShopData();

  private:
    static WallTime GameClock();
    void DrawDailySlot(int slot, int discountTotal);

    ::Save_ShopData record_;
};
