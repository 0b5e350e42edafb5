/*
 * Checks the lobby shop's offers through the real game: daily deals, the free gem slot, gold cards
 * and chapter packs. The fixture puts three things in place before the game starts: a store that
 * records commits, a clock moved by hand, and a spy for the popups that buys at once when the
 * wallet allows it. Each test opens the shop with a full wallet, gets a group through Group and
 * fills it, mostly with SetInfo. It then taps or calls the cards and compares the labels, the
 * wallet, the saved records and what the spy was asked. Pass moves time on for cool-downs and the
 * change of day.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Format.h"
#include "core/GameResources.h"
#include "core/GameUtil.h"
#include "core/LocalizationManager.h"
#include "data/TableManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/Chapter_Pack.h"
#include "lobby/Group_ChapterPack.h"
#include "lobby/Group_DailyShop.h"
#include "lobby/Group_Gem.h"
#include "lobby/Group_Gold.h"
#include "lobby/Item_DailyShop.h"
#include "lobby/Item_GoodsGem.h"
#include "lobby/Item_GoodsGold.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyPopups.h"
#include "profile/Item_Reward.h"
#include "profile/ProfileServices.h"
#include "support/GameSceneFixture.h"
#include "support/RecordingStore.h"
#include "support/ShopScroll.h"
#include "support/TestClock.h"

namespace {

const std::string kShop = "Canvas/Lobby/Panels/Panel_Shop";

using testing_support::At;
using testing_support::RecordingStore;
using testing_support::TestClock;

// Records what the shop asks of the popups. Its confirmations act as a tap on their buy button: with the
// price in the wallet they pay, grant and run the card's step.
class ShopPopupsSpy : public LobbyPopups {
  public:
    // One confirmation the shop asked for. The equip flag tells which of the two buy popups was
    // called; the rest is what the card passed on.
    struct Buy {
        RewardData data;
        // The currency: 2 is charged in gold, any other value in gems.
        int pType = 0;
        int pValue = 0;
        bool equip = false;
    };
    void ShowPopup_BuyItem(const RewardData& d, int pType, int pValue, Callback cb) override {
        Confirm({d, pType, pValue, false}, cb);
    }
    void ShowPopup_BuyEquip(const RewardData& d, int pType, int pValue, Callback cb) override {
        Confirm({d, pType, pValue, true}, cb);
    }
    // Nothing is granted here, unlike in the buy popups, so a wallet that has grown by the end of
    // a free claim was filled by the card itself.
    void ShowPopup_Reward(const std::vector<RewardData>& list) override { rewards.push_back(list); }

    std::vector<Buy> buys;
    std::vector<std::vector<RewardData>> rewards;

  private:
    void Confirm(const Buy& buy, const Callback& cb) {
        // Recorded before the wallet is looked at, so a purchase the player cannot afford still
        // counts as asked.
        buys.push_back(buy);
        UserData& user = UserData::Instance();
        const E_GOODS goods = buy.pType == 2 ? E_GOODS::GOLD : E_GOODS::GEM;
        // Too little money ends it with no payment, no goods and no callback. A wallet equal to
        // the price is enough: 100 gems buy a deal of 100 and leave 0.
        if (user.GetGoods(goods) < buy.pValue) return;
        user.AddGoods(goods, -buy.pValue);
        user.SetReward(buy.data);
        // Runs after payment and grant, so the card's own step already sees the new wallet.
        if (cb) cb();
    }
};

// The real game restarted into the lobby on a profile that has played, on a clock the test moves, with the
// shop tab open and the shop's popups spied on.
class ShopOffersTest : public testing_support::GameSceneTest {
  protected:
    void SetUp() override {
        // The base goes first; the store, clock and spy are then in place before OpenShop starts
        // the game.
        GameSceneTest::SetUp();
        store = RecordingStore::Install();
        clock.Install();
        LobbyPopups::Install(&spy);
    }
    void TearDown() override {
        // The spy is a member of this fixture, so the global hook has to let go of it before the
        // fixture is destroyed.
        LobbyPopups::Install(nullptr);
        TestClock::Remove();
        GameSceneTest::TearDown();
    }
    void OpenShop() {
        ASSERT_TRUE(StartInLobby());
        UserData& user = UserData::Instance();
        user.SetExp(1);  // the shop opens after the first experience
        // Far more than these purchases need, so a refused tap cannot be put down to an empty
        // wallet.
        user.SetGoods(E_GOODS::GEM, 100'000);
        user.SetGoods(E_GOODS::GOLD, 10'000'000);
        TapPath("Canvas/Lobby/BottomBar/Btn_Shop");
        ASSERT_TRUE(Find(kShop)->activeInHierarchy());
    }
    // The shop's own group when it has one, else one made from the group's template under the shop.
    template <class T>
    T* Group(const std::string& name) {
        engine::GameObject* shop = Find(kShop);
        if (T* own = shop->GetComponentInChildren<T>(true)) return own;
        engine::GameObject* go = engine::Templates::Instantiate("Prefabs/Popup/" + name, shop);
        EXPECT_TRUE(go) << name;
        // Anchors and pivot at the top centre hang the made group from the shop's upper edge,
        // shifted by 110.
        go->transform().SetAnchorMin({0.5f, 1});
        go->transform().SetAnchorMax({0.5f, 1});
        go->transform().SetPivot({0.5f, 1});
        go->transform().SetAnchoredPosition({0, -110});
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The shop is one scroll list: a button is scrolled into view before it is tapped.
    static void TapPath(const std::string& path) {
        engine::GameObject* o = Find(path);
        engine::GameObject* list = Find("Canvas/Lobby/Panels/Panel_Shop/Scroll");
        auto* scroll = list ? list->GetComponent<engine::ScrollRect>() : nullptr;
        // With no list, or a button that is hidden, the scrolling is skipped and the plain tap
        // below still runs.
        if (o && scroll && o->activeInHierarchy()) {
            testing_support::ScrollIntoView(*scroll, o);
            // Lets the scrolled list settle, so the tap meets the button where it now is.
            Frames(1);
        }
        // This function hides the base one of the same name. Without the qualifier it would call
        // itself forever.
        GameSceneTest::TapPath(path);
    }
    // The path of `o` from its scene root (the shop's own groups sit deeper than the ones made here).
    static std::string PathOf(const engine::GameObject* o) {
        std::string path = o->name();
        // Walks up from the object and puts each parent's name in front: Card_0 becomes
        // Grid/Card_0, then Group/Grid/Card_0, until no parent is left.
        for (const engine::GameObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
        return path;
    }
    // Moves the clock and lets the game's one-second tick and then the cards' one-second redraw see it.
    void Pass(int64_t seconds) {
        clock.Advance(seconds);
        // Two one-second periods one after the other take about 120 frames, and five more give
        // some margin. The five-minute test relies on frames not moving the clock.
        Frames(125);
    }
    static int64_t Gems() { return UserData::Instance().GetGoods(E_GOODS::GEM); }
    // Slots count from 1. The result refers to the live record and changes with a purchase or a
    // new draw, so tests that need the old values take a copy.
    static const ShopDailyData& Slot(int slot) {
        const ShopDailyData* d = UserData::Instance().ShopData().GetDailyShopData(slot);
        EXPECT_TRUE(d) << "slot " << slot;
        // Lets a test go on after the failure above is noted, instead of reading through a null
        // pointer.
        static const ShopDailyData none;
        return d ? *d : none;
    }
    // Looks at the object's own switch and not at its parents; an empty reference counts as not
    // shown.
    static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
    template <class C>
    static bool Shown(const engine::Ref<C>& c) {
        return c && c->gameObject()->activeSelf();
    }

    // A fixed start makes the runs repeatable, and one Pass of 24 * 3600 seconds crosses exactly
    // one change of day from here.
    TestClock clock{At(2027, 3, 10, 9, 0, 0)};
    RecordingStore* store = nullptr;
    ShopPopupsSpy spy;
};

// Every template builds with its cards wired.
TEST_F(ShopOffersTest, TemplatesBuildWithTheirCardsWired) {
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    auto* daily = Group<Group_DailyShop>("Group_DailyShop");
    ASSERT_TRUE(daily && daily->lbRefreshTimer && daily->layout);
    // The list sizes are fatal checks because the loops below, and other tests, reach cards by a
    // fixed index.
    ASSERT_EQ(daily->listDaily.size(), 6u);
    for (const auto& card : daily->listDaily) {
        ASSERT_TRUE(card);
        EXPECT_TRUE(card->itemReward && card->objPrice && card->objAds && card->objComplete && card->lbAdsTimer);
    }
    auto* gold = Group<Group_Gold>("Group_Gold");
    ASSERT_TRUE(gold);
    ASSERT_EQ(gold->listGem.size(), 3u);
    for (const auto& card : gold->listGem) EXPECT_TRUE(card && card->objAds && card->objPrice && card->lbAds);
    auto* gem = Group<Group_Gem>("Group_Gem");
    ASSERT_TRUE(gem);
    ASSERT_EQ(gem->listGem.size(), 6u);
    for (const auto& card : gem->listGem) EXPECT_TRUE(card && card->lbValue && card->lbBonus);
    auto* packs = Group<Group_ChapterPack>("Group_ChapterPack");
    ASSERT_TRUE(packs && packs->pack && packs->nextPack && packs->btn_L && packs->btn_R);
    EXPECT_EQ(packs->pack->listReward.size(), 4u);
}

// Each priced deal is bought once through its confirmation at its whole-number discounted price, then shows
// sold out and ignores taps; the day's roll-over draws fresh deals that can be bought again.
TEST_F(ShopOffersTest, EveryDailyDealSellsOnceAndTheNextDayDrawsAgain) {
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    auto* daily = Group<Group_DailyShop>("Group_DailyShop");
    ASSERT_TRUE(daily);
    daily->SetInfo();
    // Gives the grid a few frames to place the filled cards before one of them is tapped.
    Frames(5);
    UserData& user = UserData::Instance();
    // Holds copies, since the live records are overwritten when the next day draws new deals.
    std::vector<ShopDailyData> firstDraw;
    for (int slot = 1; slot <= 6; ++slot) firstDraw.push_back(Slot(slot));
    const int64_t countBefore = user.AchieveData().GetAchieveValue(E_ACHIEVE::DAILY_SHOP_COUNT);
    // Slot 1 is the free gem slot with no price to pay; it has a test of its own.
    for (int slot = 2; slot <= 6; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        Item_DailyShop* card = daily->listDaily[static_cast<size_t>(slot - 1)].Get();
        // A copy again: the purchase raises the buy count in the record while the checks below
        // still compare against the deal as offered.
        const ShopDailyData d = Slot(slot);
        ASSERT_TRUE(card->IsBuy());
        EXPECT_EQ(card->lbPrice->text(), "x " + std::to_string(d.GetPrice()));
        EXPECT_EQ(Shown(card->objSticker), d.GetDiscount() > 0);
        // The same currency rule as in the spy, so the wallet compared here is the one the spy
        // charges.
        const E_GOODS goods = d.GetPriceType() == 2 ? E_GOODS::GOLD : E_GOODS::GEM;
        const int64_t wallet = user.GetGoods(goods);
        const size_t asked = spy.buys.size();
        // Cards count from 0 and slots from 1, so slot 2 is sold by Card_1.
        TapPath(PathOf(daily->gameObject()) + "/Grid/Card_" + std::to_string(slot - 1) + "/Price");
        // Fatal, because the next line reads the last entry and there would be none if the tap had
        // asked nothing.
        ASSERT_EQ(spy.buys.size(), asked + 1);
        const ShopPopupsSpy::Buy& buy = spy.buys.back();
        EXPECT_EQ(buy.pValue, d.GetPrice());
        EXPECT_EQ(buy.pType, d.GetPriceType());
        EXPECT_EQ(buy.equip, d.GetRewardType() == static_cast<int>(E_REWARD::EQUIP));
        EXPECT_EQ(buy.data.GetIdx(), d.GetRewardIdx());
        EXPECT_EQ(buy.data.GetValueInt(), d.GetRewardValue());
        EXPECT_EQ(user.GetGoods(goods), wallet - d.GetPrice());
        EXPECT_EQ(Slot(slot).GetBuyCount(), 1);
        EXPECT_TRUE(Shown(card->objComplete));
        EXPECT_FALSE(Shown(card->objPrice));
        EXPECT_FALSE(card->IsBuy());
        // The price button is hidden by now, so the handler is called directly to show that the
        // card refuses by itself.
        card->OnClick_Buy();
        EXPECT_EQ(spy.buys.size(), asked + 1) << "a sold-out deal opens nothing";
    }
    // Five deals were bought, slots 2 to 6, and the refused repeats must not have been counted.
    EXPECT_EQ(user.AchieveData().GetAchieveValue(E_ACHIEVE::DAILY_SHOP_COUNT), countBefore + 5);

    Pass(24 * 3600);
    bool fresh = false;
    for (int slot = 2; slot <= 6; ++slot) {
        const ShopDailyData& was = firstDraw[static_cast<size_t>(slot - 1)];
        const ShopDailyData& is = Slot(slot);
        // A single draw may repeat a deal by chance, so one changed field in any of the five slots
        // is accepted as proof of a new draw.
        fresh = fresh || was.GetRewardType() != is.GetRewardType() || was.GetRewardIdx() != is.GetRewardIdx() ||
                was.GetRewardValue() != is.GetRewardValue() || was.GetDiscount() != is.GetDiscount() ||
                was.GetPriceValue() != is.GetPriceValue();
    }
    EXPECT_TRUE(fresh) << "five slots drawn again all came out the same";
    for (int slot = 2; slot <= 6; ++slot) {
        SCOPED_TRACE("next day, slot " + std::to_string(slot));
        Item_DailyShop* card = daily->listDaily[static_cast<size_t>(slot - 1)].Get();
        EXPECT_EQ(Slot(slot).GetBuyCount(), 0);
        EXPECT_TRUE(card->IsBuy());
        EXPECT_TRUE(Shown(card->objPrice));
        EXPECT_FALSE(Shown(card->objComplete));
        ASSERT_TRUE(card->dailyData);
        // The card must hold the new deal without another SetInfo from the test; the tick inside
        // Pass has to bring it over.
        EXPECT_EQ(card->dailyData->GetRewardIdx(), Slot(slot).GetRewardIdx());
        EXPECT_EQ(card->lbPrice->text(), "x " + std::to_string(Slot(slot).GetPrice()));
    }
    const size_t asked = spy.buys.size();
    TapPath(PathOf(daily->gameObject()) + "/Grid/Card_1/Price");
    EXPECT_EQ(spy.buys.size(), asked + 1);
    EXPECT_EQ(Slot(2).GetBuyCount(), 1);
}

// The gem slot: the first take is free, the next two each need an ad and five minutes since the last take,
// and each take pays, counts and starts the cool-down in one commit.
TEST_F(ShopOffersTest, FreeGemSlotGivesThreeTakesFiveMinutesApart) {
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    auto* daily = Group<Group_DailyShop>("Group_DailyShop");
    ASSERT_TRUE(daily);
    daily->SetInfo();
    Frames(5);
    Item_DailyShop* card = daily->listDaily[0].Get();
    const std::string button = PathOf(daily->gameObject()) + "/Grid/Card_0/Ads";
    const int gems = Slot(1).GetRewardValue();
    ASSERT_GT(gems, 0);
    const std::string free = LocalizationManager::Instance().GetLocal("str_free");
    EXPECT_TRUE(Shown(card->objAds));
    EXPECT_TRUE(Shown(card->objAlarm));
    EXPECT_FALSE(Shown(card->spAdsIcon));
    EXPECT_EQ(card->lbAds->text(), free);
    EXPECT_FALSE(Shown(card->lbAdsTimer));

    int64_t wallet = Gems();
    engine::Prefs::Flush();
    // The flush empties what was pending and the clear forgets it, so the commits counted below
    // come from this one tap.
    store->commits.clear();
    TapPath(button);
    engine::Prefs::Flush();
    EXPECT_EQ(Gems(), wallet + gems);
    EXPECT_EQ(Slot(1).GetBuyCount(), 1);
    ASSERT_EQ(store->commits.size(), 1u) << "the take lands in one commit";
    for (const char* record : {"Save_ShopData", "Save_GoodsData", "Save_AchieveData"})
        EXPECT_TRUE(store->commits[0].count(record)) << record;
    EXPECT_TRUE(Shown(card->lbAdsTimer));
    // The full five minutes are shown right after the take, as the test clock has not moved since.
    EXPECT_EQ(card->lbAdsTimer->text(), "05:00");
    EXPECT_TRUE(Shown(card->spAdsIcon));
    // The number in brackets is the takes left: three a day less the one just used.
    EXPECT_EQ(card->lbAds->text(), free + " (2)");

    for (int take = 2; take <= 3; ++take) {
        SCOPED_TRACE("take " + std::to_string(take));
        wallet = Gems();
        // One second short of the 300, so the timer still shows and the tap must give nothing.
        Pass(299);
        EXPECT_TRUE(Shown(card->lbAdsTimer));
        TapPath(button);
        EXPECT_EQ(Gems(), wallet) << "still cooling down";
        // At exactly 300 seconds the wait is over; the limit itself already counts as open.
        Pass(1);
        EXPECT_FALSE(Shown(card->lbAdsTimer));
        TapPath(button);  // ads answer at once in tests
        EXPECT_EQ(Gems(), wallet + gems);
        EXPECT_EQ(Slot(1).GetBuyCount(), take);
    }
    EXPECT_FALSE(Shown(card->objAds));
    EXPECT_FALSE(Shown(card->objAlarm));
    EXPECT_TRUE(Shown(card->objComplete));
    wallet = Gems();
    // Twice the cool-down has passed, so it must be the daily count that refuses the fourth take.
    // The button is gone, hence the direct call.
    Pass(600);
    card->OnClick_Buy();
    EXPECT_EQ(Gems(), wallet) << "three takes a day";
}

// Row 101 gives its gold free twice a day (plainly, then after an ad) and then sells it; the other rows
// always sell. The amount is the row's hours of the best chapter's idle gold.
TEST_F(ShopOffersTest, FirstGoldCardIsFreeTwiceThenPriced) {
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    auto* group = Group<Group_Gold>("Group_Gold");
    ASSERT_TRUE(group);
    group->SetInfo();
    Frames(5);
    UserData& user = UserData::Instance();
    Item_GoodsGold* card = group->listGem[0].Get();
    ASSERT_TRUE(card->shopInfo);
    // Taken from the card's own function; GoldAmountsFollowTheBestChapter checks the formula
    // behind it.
    const int64_t amount = Item_GoodsGold::GetGoldValue(card->shopInfo);
    ASSERT_GT(amount, 0);
    const std::string path = PathOf(group->gameObject()) + "/Card_0/";
    EXPECT_TRUE(Shown(card->objAds));
    EXPECT_FALSE(Shown(card->objPrice));
    // This icon on the claim button stands for the ad, so it is absent while the first claim is
    // plainly free.
    EXPECT_FALSE(Shown(card->spIconPrice));

    int64_t gold = user.GetGoods(E_GOODS::GOLD);
    TapPath(path + "Ads");
    EXPECT_EQ(user.GetGoods(E_GOODS::GOLD), gold + amount);
    EXPECT_EQ(user.ShopData().GetAdsGoldCount(), 1);
    // A free claim announces itself through the reward popup and not through a purchase
    // confirmation, which the empty buys list below confirms.
    ASSERT_EQ(spy.rewards.size(), 1u);
    EXPECT_EQ(spy.rewards[0][0].GetValueInt(), amount);
    EXPECT_TRUE(Shown(card->spIconPrice)) << "the second claim needs an ad";

    gold = user.GetGoods(E_GOODS::GOLD);
    TapPath(path + "Ads");
    EXPECT_EQ(user.GetGoods(E_GOODS::GOLD), gold + amount);
    EXPECT_EQ(user.ShopData().GetAdsGoldCount(), 2);
    EXPECT_FALSE(Shown(card->objAds));
    EXPECT_TRUE(Shown(card->objPrice));
    EXPECT_TRUE(spy.buys.empty());

    const int64_t gems = Gems();
    gold = user.GetGoods(E_GOODS::GOLD);
    TapPath(path + "Price");
    ASSERT_EQ(spy.buys.size(), 1u);
    EXPECT_EQ(spy.buys[0].pType, card->shopInfo->GetPriceType());
    EXPECT_EQ(spy.buys[0].pValue, card->shopInfo->GetPriceValue());
    EXPECT_EQ(spy.buys[0].data.GetIdx(), static_cast<int>(E_GOODS::GOLD));
    // The spy charges gems for any price type but 2, so this also shows that the row is not sold
    // for gold.
    EXPECT_EQ(Gems(), gems - card->shopInfo->GetPriceValue());
    EXPECT_EQ(user.GetGoods(E_GOODS::GOLD), gold + amount);

    // The third card has had no free claims, yet its price button works from the start.
    TapPath(PathOf(group->gameObject()) + "/Card_2/Price");
    ASSERT_EQ(spy.buys.size(), 2u);
    EXPECT_EQ(spy.buys[1].pValue, group->listGem[2]->shopInfo->GetPriceValue());

    Pass(24 * 3600);
    EXPECT_EQ(user.ShopData().GetAdsGoldCount(), 0) << "the free claims return with the day";
}

// Gold amounts follow the best chapter (chapter 1 before any clear): the row's hours × 60 × the chapter's
// idle gold per minute.
TEST_F(ShopOffersTest, GoldAmountsFollowTheBestChapter) {
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    auto* group = Group<Group_Gold>("Group_Gold");
    ASSERT_TRUE(group);
    UserData& user = UserData::Instance();
    const int last = TableManager::Data_Chapter.GetMaxChapter();
    struct Case {
        int maxChapter, chapterRow;
    };
    // 0 stands for no chapter cleared and must use the same row as 1; the last row covers the end
    // of the table.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{last, last}}) {
        user.SetMaxChapter(c.maxChapter);
        group->SetInfo();
        const int coin = TableManager::Data_Chapter.GetInfo(c.chapterRow)->GetOffline_Coin();
        // Rows 101, 102 and 103 fill cards 0, 1 and 2 in that order.
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("best chapter " + std::to_string(c.maxChapter) + ", row " + std::to_string(101 + i));
            const TableInfo::ShopInfo* row = TableManager::Data_Shop.GetInfo(101 + i);
            ASSERT_TRUE(row);
            // A row of 2 hours with 10 coins a minute gives 2 * 60 * 10 = 1200. The first factor
            // is widened so the product is worked out in 64 bits: 24 hours at 2,000,000 coins
            // would be 2,880,000,000, too much for a 32-bit int.
            const int64_t want = int64_t{row->GetRewardData().GetValueInt()} * 60 * coin;
            EXPECT_EQ(Item_GoodsGold::GetGoldValue(row), want);
            EXPECT_EQ(group->listGem[static_cast<size_t>(i)]->lbValue->text(),
                      "x " + GameUtil::ConvertNumberToShort(BigInt(want)));
        }
    }
}

// A deal priced in neither gems nor gold is refused with nothing asked and nothing taken.
TEST_F(ShopOffersTest, DealInAnUnknownCurrencyIsRefused) {
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    auto* daily = Group<Group_DailyShop>("Group_DailyShop");
    ASSERT_TRUE(daily);
    daily->SetInfo();
    ShopDailyData* record = UserData::Instance().ShopData().GetDailyShopData(3);
    ASSERT_TRUE(record);
    // Changes the live record, with a value that is neither of the two currencies a deal can be
    // sold in.
    record->SetPriceType(5);
    // Fills the cards again so that the third one carries the altered deal.
    daily->SetInfo();
    Item_DailyShop* card = daily->listDaily[2].Get();
    const int64_t gems = Gems();
    card->OnClick_Buy();
    EXPECT_TRUE(spy.buys.empty());
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Slot(3).GetBuyCount(), 0);
}

// Daily cards: the whole-number price and the sticker by discount.
TEST_F(ShopOffersTest, DailyCardPriceAndSticker) {
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    auto* daily = Group<Group_DailyShop>("Group_DailyShop");
    ASSERT_TRUE(daily);
    Item_DailyShop* card = daily->listDaily[1].Get();
    struct Case {
        int value, price, discount;
        std::string lbPrice;
        const char* sticker;  // null: none shown
    };
    // The label is value × price less the discount: 5 × 20 = 100 less 30 % is 70, and 3 × 7 = 21
    // less 20 % is 16.8, shown as 17 and not cut to 16. The sticker does not follow simple ranges:
    // 20 and 30 are blue, 40 and 60 yellow, while 35, between them, gets the plain one like 10 and
    // 70.
    const Case cases[] = {
        {5, 20, 30, "x 70", "Shop_sticker_blue"},   {3, 7, 20, "x 17", "Shop_sticker_blue"},
        {1, 90, 70, "x 27", "Shop_sticker"},        {2, 50, 40, "x 60", "Shop_sticker_yellow"},
        {1, 100, 60, "x 40", "Shop_sticker_yellow"}, {4, 10, 0, "x 40", nullptr},
        {1, 100, 35, "x 65", "Shop_sticker"},       {1, 100, 10, "x 90", "Shop_sticker"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " at " + std::to_string(c.price) + ", " +
                     std::to_string(c.discount) + " % off");
        ShopDailyData d;
        d.SetData(static_cast<int>(E_REWARD::GOODS), static_cast<int>(E_GOODS::ENERGY), c.value, 1, 0, c.price,
                  c.discount);
        // The deal is handed to the card directly, so these prices do not depend on what the day
        // happened to draw.
        card->SetInfo(1, d);
        EXPECT_EQ(card->lbPrice->text(), c.lbPrice);
        EXPECT_EQ(Shown(card->objSticker), c.sticker != nullptr);
        if (c.sticker) {
            EXPECT_EQ(card->lbDiscount->text(), std::to_string(c.discount) + "%\nOFF");
            EXPECT_EQ(card->spSticker->sprite, GameResources::GetUISprite(c.sticker));
        }
    }
}

// Packs list chapters up to one past the best cleared whose flag is unset; the arrows page between them
// and stop at the ends.
TEST_F(ShopOffersTest, ChapterPacksPageWithinTheListedChapters) {
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    auto* packs = Group<Group_ChapterPack>("Group_ChapterPack");
    ASSERT_TRUE(packs);
    // With chapter 1 cleared the list runs to chapter 2, or to chapter 1 if the table ends there.
    UserData::Instance().SetMaxChapter(1);
    packs->SetInfo(0);
    EXPECT_TRUE(packs->gameObject()->activeSelf());
    EXPECT_EQ(packs->minChapter, 1);
    EXPECT_EQ(packs->maxChapter, std::min(2, TableManager::Data_Chapter.GetMaxChapter()));
    EXPECT_EQ(packs->nowChapter, 1);
    EXPECT_FALSE(Shown(packs->btn_L));
    ASSERT_TRUE(packs->pack->packInfo);
    EXPECT_EQ(packs->pack->lbTitle->text(), Format::Apply(packs->pack->packInfo->GetName(), 1));
    // A table with a single chapter has no second pack, so there is nothing to page and the test
    // ends here.
    if (packs->maxChapter < 2) return;
    ASSERT_TRUE(Shown(packs->btn_R));
    packs->OnClick_RL("R");
    // The chapter number changes with the click, before the slide has played.
    EXPECT_EQ(packs->nowChapter, 2);
    EXPECT_TRUE(Shown(packs->nextPack)) << "the old card slides out";
    EXPECT_FALSE(Shown(packs->btn_R));
    EXPECT_TRUE(Shown(packs->btn_L));
    // Waits for the slide to finish; the new card has to come to rest exactly at x 0.
    Frames(40);
    EXPECT_FLOAT_EQ(packs->pack->transform().anchoredPosition().x, 0);
    // The right arrow is hidden on the last pack, so the handler is called directly to check its
    // own limit.
    packs->OnClick_RL("R");
    EXPECT_EQ(packs->nowChapter, 2) << "paging right from the last pack does nothing";
    packs->OnClick_RL("L");
    EXPECT_EQ(packs->nowChapter, 1);
}

}  // namespace

namespace {

// With every listable pack's flag set (a saved record, as no flow in the game sets one), the group hides.
TEST_F(ShopOffersTest, ChapterPacksHideWhenEveryListedPackIsFlagged) {
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    auto* packs = Group<Group_ChapterPack>("Group_ChapterPack");
    ASSERT_TRUE(packs);
    UserData& user = UserData::Instance();
    user.SetMaxChapter(1);
    // Saving first gives a complete record in the game's own format, in which just the flags need
    // changing.
    user.ShopData().Save_ShopData();
    engine::Prefs::Flush();
    std::string record = engine::Prefs::GetString("Save_ShopData", "");
    // The edit below relies on finding an empty flag object here, so its absence ends the test and
    // prints the record.
    ASSERT_NE(record.find("\"chapterPack\":{}"), std::string::npos) << record;
    const auto put = [&](const std::string& flags) {
        // Works on a fresh copy each time, so the flags of one call do not carry over into the
        // next.
        std::string r = record;
        // 16 is the length of the text searched for: 13 for the quoted key, 1 for the colon and 2
        // for the braces. A changed key needs a changed count.
        r.replace(r.find("\"chapterPack\":{}"), 16, "\"chapterPack\":" + flags);
        engine::Prefs::SetString("Save_ShopData", r);
        // The flags reach the shop data by loading the edited record, as they would at a start;
        // SetInfo then builds the list from them.
        user.ShopData().Load_ShopData();
        packs->SetInfo(0);
    };
    put(R"({"1":true})");
    if (TableManager::Data_Chapter.GetMaxChapter() >= 2) {
        EXPECT_TRUE(packs->gameObject()->activeSelf());
        EXPECT_EQ(packs->nowChapter, 2) << "the first unflagged pack shows";
        // Chapter 2 is the single pack left, so it is the first and the last at once and neither
        // arrow has a target.
        EXPECT_FALSE(Shown(packs->btn_L));
        EXPECT_FALSE(Shown(packs->btn_R));
    }
    put(R"({"1":true,"2":true})");
    EXPECT_FALSE(packs->gameObject()->activeSelf());
    // 0 is the value for no pack at all, since chapters count from 1.
    EXPECT_EQ(packs->nowChapter, 0);
}

}  // namespace
