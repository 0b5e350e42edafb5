/*
 * Drives the shop's purchase, energy, box-opening and odds popups in a running lobby and checks
 * what the player sees against what is stored. The base fixture starts the lobby on a recording
 * store and registers a frame-commit system, so each test can note the commit count, tap, run
 * frames, and then examine just the commits made since. Popups are looked up again after the taps,
 * because a successful purchase removes them while a refusal leaves the same object in place. Box
 * tests share the fixture and add helpers that wait on the popup's own touch flag rather than on
 * fixed times.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "battle/GameScene.h"
#include "core/Format.h"
#include "core/GameUtil.h"
#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "core/Popup_Toast.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/BottomUI.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyPopups.h"
#include "popups/Popup_BoxOpen.h"
#include "popups/Popup_BuyEnergy.h"
#include "popups/Popup_BuyEquip.h"
#include "popups/Popup_BuyItem.h"
#include "popups/Popup_RatioInfo.h"
#include "popups/Popup_Reward.h"
#include "profile/Item_Reward.h"
#include "profile/UserData.h"
#include "support/FrameCommit.h"
#include "support/GameSceneFixture.h"
#include "support/RecordingStore.h"

namespace {

using testing_support::FrameCommit;
using testing_support::Saved;

// Keeps the errors logged while it lives.
struct ErrorLog {
    // The sink captures this object by address, so it must stay where it was built. While
    // installed it replaces the previous sink completely: errors are stored, other levels are
    // dropped, and nothing is passed on.
    ErrorLog() {
        old = engine::SetLogSink([this](engine::LogLevel level, std::string_view m) {
            if (level == engine::LogLevel::Error) errors.emplace_back(m);
        });
    }
    // Puts the earlier sink back, so logs that overlap must be destroyed in reverse order of
    // creation.
    ~ErrorLog() { engine::SetLogSink(old); }
    // Matches a substring, so a test can name the telling part of a message without fixing its
    // full wording.
    bool Has(const std::string& part) const {
        for (const std::string& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
    engine::LogSink old;
    std::vector<std::string> errors;
};

RewardData Goods(E_GOODS g, int v) { return RewardData(E_REWARD::GOODS, static_cast<int>(g), BigInt(v), 1); }

// The real lobby on a recording store, with the shop's popups opened as the shop screens open them.
class ShopPopupsTest : public testing_support::GameSceneTest {
  protected:
    // The recording store goes in before the lobby starts. A fatal assertion here stops the test
    // body from running, so tests may use pm and lobby without checking them again.
    void SetUp() override {
        GameSceneTest::SetUp();
        rec = testing_support::RecordingStore::Install();
        ASSERT_TRUE(StartInLobby());
        pm = PopupManager::Instance();
        lobby = Lobby::Find();
        ASSERT_TRUE(pm && lobby);
        engine::Runtime::AddSystem(&commit);
    }
    void TearDown() override {
        // The runtime was given this member's address, so it is taken out before the fixture
        // object is destroyed.
        engine::Runtime::RemoveSystem(&commit);
        GameSceneTest::TearDown();
    }
    static UserData& User() { return UserData::Instance(); }
    static int64_t Gems() { return User().GetGoods(E_GOODS::GEM); }
    static int64_t Gold() { return User().GetGoods(E_GOODS::GOLD); }
    // Sets absolute amounts, not differences. The frame that follows lets the wallet's own save go
    // out before a test notes the commit count, so it is not mistaken for part of the purchase.
    static void SetWallet(int64_t gems, int64_t gold) {
        User().SetGoods(E_GOODS::GEM, gems, true);
        User().SetGoods(E_GOODS::GOLD, gold, true);
        Frames(1);
    }
    static std::string Local(const char* key) { return LocalizationManager::Instance().GetLocal(key); }
    static void Back() {
        engine::Input::Instance().InjectKey(engine::Key::Back);
        Frames(2);
    }
    // Each round waits 40 frames before tapping, then looks again. The limit of four rounds keeps
    // a popup that refuses to close from hanging the test; the helper itself asserts nothing.
    void CloseRewards() {
        for (int i = 0; i < 4 && pm->FindPopup<Popup_Reward>(); ++i) {
            Frames(40);
            TapPath("Popup_Reward/Button_Touch");
            Frames(2);
        }
    }

    testing_support::RecordingStore* rec = nullptr;
    // Registered by address for the length of a test, which is why it is a member and not a local
    // of SetUp.
    FrameCommit commit;
    PopupManager* pm = nullptr;
    Lobby* lobby = nullptr;
};

// Offers bought through the lobby's entry: each pays and grants once, in one commit, and a short wallet or
// a price type that is neither gems nor gold leaves everything as it was.
TEST_F(ShopPopupsTest, BuyItemPaysAndGrantsOnceOrRefusesWithNothingSpent) {
    struct Case {
        const char* name;
        RewardData offer;
        // Price type 0 charges gems and 2 charges gold; 1 stands here for a type the popup must
        // refuse.
        int priceType, price;
        int64_t gems, gold;
        bool bought;
        const char* toast;  // the refusal's text key, or null
    };
    // The cases sit on the boundaries: 100 gems against a price of 100 succeeds, while 29 against
    // 30 and 299 against 300 fail. In the short cases the other currency is 9999, so charging the
    // wrong one would show up as a purchase.
    const std::vector<Case> cases = {
        {"gold for exactly the gems", Goods(E_GOODS::GOLD, 25000), 0, 100, 100, 0, true, nullptr},
        {"scrolls for gold", RewardData(E_REWARD::SCROLL, 2, BigInt(12000), 1), 2, 700, 0, 1000, true, nullptr},
        {"one gem short", Goods(E_GOODS::GOLD, 5000), 0, 30, 29, 9999, false, "str_toast_needgem"},
        {"one gold short", Goods(E_GOODS::ENERGY, 5), 2, 300, 9999, 299, false, "str_toast_needgold"},
        {"price type 1", Goods(E_GOODS::GOLD, 5000), 1, 10, 9999, 9999, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWallet(c.gems, c.gold);
        // Scrolls are not reset between cases, so the grant is checked as a difference from this
        // count.
        const int scrolls = User().EquipData().GetScroll(2);
        int called = 0;
        LobbyPopups::Get().ShowPopup_BuyItem(c.offer, c.priceType, c.price, [&called] { ++called; });
        auto* popup = pm->FindPopup<Popup_BuyItem>();
        ASSERT_TRUE(popup);
        // Both the index and the reward type are tested, since an index has meaning only within
        // its type. Gold amounts are shown shortened, other amounts in full.
        const bool gold = c.offer.GetIdx() == 1 && c.offer.GetTypeEnum() == E_REWARD::GOODS;
        EXPECT_EQ(popup->lbValue->text(),
                  "x " + (gold ? GameUtil::ConvertNumberToShort(c.offer.GetValue()) : c.offer.GetValue().ToString()));
        EXPECT_EQ(popup->lbPrice->text(), "x " + std::to_string(c.price));
        EXPECT_FALSE(popup->itemReward->lbValue->gameObject()->activeSelf()) << "the cell's own amount is hidden";
        // Created after the popup has opened, so it holds errors from the tap onwards and is fresh
        // for each case.
        ErrorLog log;
        // Marks where this purchase's commits begin; the later queries skip everything before it.
        const size_t from = rec->commits.size();
        TapPath("Popup_BuyItem/Panel/Btn_Buy");
        Frames(2);
        const int64_t amount = c.offer.GetValueInt();
        if (c.bought) {
            EXPECT_FALSE(pm->FindPopup<Popup_BuyItem>());
            EXPECT_EQ(called, 1);
            EXPECT_EQ(Gems(), c.gems - (c.priceType == 0 ? c.price : 0));
            // Price and grant can both touch gold, so both enter the sum. The first case gives 0 -
            // 0 + 25000 = 25000; the scroll case gives 1000 - 700 + 0 = 300.
            EXPECT_EQ(Gold(), c.gold - (c.priceType == 2 ? c.price : 0) + (gold ? amount : 0));
            if (c.offer.GetTypeEnum() == E_REWARD::SCROLL) {
                EXPECT_EQ(User().EquipData().GetScroll(2), scrolls + amount);
            }
            EXPECT_EQ(rec->CommitsOf(from, "Save_GoodsData").size(), 1u) << "price and offer in one commit";
            if (c.offer.GetTypeEnum() == E_REWARD::SCROLL) {
                // Looks inside the very commit that carried the price, so scrolls saved in a
                // separate commit would fail here.
                EXPECT_TRUE(rec->CommitsOf(from, "Save_GoodsData")[0].count("Save_EquipData"));
            }
            auto* reward = pm->FindPopup<Popup_Reward>();
            ASSERT_TRUE(reward);
            ASSERT_EQ(reward->list.size(), 1u);
            // Clears the reward popup so that the next case's tap reaches its own buy button.
            CloseRewards();
        } else {
            // Compares the pointer, not mere presence, so closing and reopening the popup would
            // also fail.
            ASSERT_EQ(pm->FindPopup<Popup_BuyItem>(), popup) << "a refusal keeps the popup";
            EXPECT_EQ(called, 0);
            EXPECT_EQ(Gems(), c.gems);
            EXPECT_EQ(Gold(), c.gold);
            EXPECT_TRUE(rec->CommitsOf(from, "Save_GoodsData").empty());
            EXPECT_FALSE(pm->FindPopup<Popup_Reward>());
            if (c.toast) {
                EXPECT_EQ(ToastText(), Local(c.toast));
            } else {
                EXPECT_TRUE(log.Has("price type 1")) << "an unknown price type is logged";
            }
            Back();
            EXPECT_FALSE(pm->FindPopup<Popup_BuyItem>()) << "the back key closes it";
        }
    }
}

// Runs two refusals and then the purchase in one session. Each refusal must leave the inventory
// and gold untouched, which also gives the purchase a clean starting point.
TEST_F(ShopPopupsTest, BuyEquipAddsTheItemAtLevelOneOrRefuses) {
    const RewardData offer(E_REWARD::EQUIP, 101, BigInt(1), 4);
    const auto* info = TableManager::Data_Equipment.GetInfo(101);
    ASSERT_TRUE(info);
    // The price is 500 throughout: 499 gold is one short, type 5 is refused although both
    // currencies would cover it, and exactly 500 is accepted and leaves zero.
    for (const auto& [priceType, gems, gold, bought] :
         std::vector<std::tuple<int, int64_t, int64_t, bool>>{{2, 0, 499, false}, {5, 9999, 9999, false}, {2, 0, 500, true}}) {
        SCOPED_TRACE(testing::Message() << "type " << priceType << " gold " << gold);
        SetWallet(gems, gold);
        const size_t owned = User().EquipData().GetInvenList().size();
        int called = 0;
        LobbyPopups::Get().ShowPopup_BuyEquip(offer, priceType, 500, [&called] { ++called; });
        auto* popup = pm->FindPopup<Popup_BuyEquip>();
        ASSERT_TRUE(popup);
        // The argument 4 is the offer's grade, which sets the level cap. The gauge shows level one
        // as a share of that cap; a cap of 40, for example, would give 0.025.
        const int max = TableInfo::EquipmentInfo::GetMaxLevel(4);
        EXPECT_EQ(popup->lbLevel->text(), "Lv. 1/" + std::to_string(max));
        EXPECT_NEAR(popup->spLevelGauge->fillAmount, 1.0f / static_cast<float>(max), 1e-6);
        EXPECT_EQ(popup->lbType->text(), info->GetValueType() == 1 ? "ATK" : "HP");
        size_t abilities = 0;
        // Each comparison adds one when the ability table has an entry for that step's type. Steps
        // without an entry must get no line in the popup, so the expected size can be below 11.
        for (int g = 1; g <= 11; ++g) abilities += TableManager::Data_Ability.GetInfo(info->GetAbilityType(g)) != nullptr;
        EXPECT_EQ(popup->listAbilityInfo.size(), abilities);
        const size_t from = rec->commits.size();
        TapPath("Popup_BuyEquip/Panel/Btn_Buy");
        Frames(2);
        if (!bought) {
            EXPECT_EQ(pm->FindPopup<Popup_BuyEquip>(), popup);
            EXPECT_EQ(Gold(), gold);
            EXPECT_EQ(User().EquipData().GetInvenList().size(), owned);
            EXPECT_EQ(called, 0);
            // The toast is checked just for the gold shortage; the unknown price type has no text
            // to compare.
            if (priceType == 2) {
                EXPECT_EQ(ToastText(), Local("str_toast_needgold"));
            }
            // A refusal leaves the popup open, so it is closed by hand before the next round opens
            // another.
            popup->hidePopup();
            Frames(2);
            continue;
        }
        EXPECT_FALSE(pm->FindPopup<Popup_BuyEquip>());
        EXPECT_EQ(called, 1);
        EXPECT_EQ(Gold(), 0);
        const auto& inven = User().EquipData().GetInvenList();
        // The size is asserted before back() is used, and because new items are appended the last
        // entry is the one just bought.
        ASSERT_EQ(inven.size(), owned + 1);
        EXPECT_EQ(inven.back()->GetIdx(), 101);
        EXPECT_EQ(inven.back()->GetGrade(), 4);
        EXPECT_EQ(inven.back()->GetLevel(), 1);
        const auto goods = rec->CommitsOf(from, "Save_GoodsData");
        ASSERT_EQ(goods.size(), 1u);
        EXPECT_TRUE(goods[0].count("Save_EquipData")) << "the item commits with its price";
        EXPECT_TRUE(pm->FindPopup<Popup_Reward>());
        CloseRewards();
    }
}

// The top bar's energy button opens the energy popup; each purchase counts down the day's purchases, and
// the counters on screen and in the saved record agree.
TEST_F(ShopPopupsTest, EnergyForGemsAndByAdUntilTheDailyCountRunsOut) {
    // Prices, amounts and daily counts are read from the game's data, so the test follows a change
    // in balance without edits.
    const int price = TableManager::GetDefineValueInt(Table_Define::energy_get_gem_price);
    const int gemEnergy = TableManager::GetDefineValueInt(Table_Define::energy_get_gem_value);
    const int adsEnergy = TableManager::GetDefineValueInt(Table_Define::energy_get_ads_value);
    UserShopData& shop = User().ShopData();
    const int gemDaily = shop.GetEnergyBuy_Gem();
    const int adsDaily = shop.GetEnergyBuy_Ads();
    ASSERT_GT(gemDaily, 0);
    ASSERT_GT(adsDaily, 0);
    // Funds exactly the day's purchases, so each round has a known remainder. With a price of 50
    // and three purchases, 150 gems would go to 100, 50 and 0.
    SetWallet(static_cast<int64_t>(price) * gemDaily, 0);
    const std::string format = Local("str_energy_buy_count");

    auto open = [&]() -> Popup_BuyEnergy* {
        TapPath("Canvas/Lobby/TopBar/Energy");
        Frames(2);
        return pm->FindPopup<Popup_BuyEnergy>();
    };
    // Counts down through zero on purpose: the rounds above zero buy, and the last one checks the
    // refusal and leaves the loop.
    for (int left = gemDaily; left >= 0; --left) {
        SCOPED_TRACE(left);
        Popup_BuyEnergy* popup = open();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->lbGemCount->text(), Format::Apply(format, left));
        EXPECT_EQ(popup->lbGemPrice->text(), "x" + std::to_string(price));
        EXPECT_EQ(popup->btnGem->interactable(), left > 0);
        const int64_t energy = User().GetGoods(E_GOODS::ENERGY);
        const size_t from = rec->commits.size();
        // In the last round the button is no longer interactable, so this tap must do nothing.
        Tap(popup->btnGem->gameObject());
        Frames(2);
        if (left == 0) popup->OnClick_GemBuy();  // the handler itself refuses too
        if (left == 0) {
            EXPECT_EQ(pm->FindPopup<Popup_BuyEnergy>(), popup) << "nothing left: the popup stays";
            EXPECT_EQ(User().GetGoods(E_GOODS::ENERGY), energy);
            popup->hidePopup();
            Frames(2);
            break;
        }
        EXPECT_FALSE(pm->FindPopup<Popup_BuyEnergy>());
        EXPECT_EQ(User().GetGoods(E_GOODS::ENERGY), energy + gemEnergy);
        EXPECT_EQ(Gems(), static_cast<int64_t>(price) * (left - 1));
        EXPECT_EQ(shop.GetEnergyBuy_Gem(), left - 1);
        const auto shopCommits = rec->CommitsOf(from, "Save_ShopData");
        ASSERT_EQ(shopCommits.size(), 1u);
        EXPECT_TRUE(shopCommits[0].count("Save_GoodsData")) << "count, gems and energy in one commit";
        // Reads the saved record, not the live object. The default of -1 makes a missing field
        // fail even when the expected count is 0.
        EXPECT_EQ(Saved("Save_ShopData").value("energy_buy_gem", -1), left - 1);
    }

    for (int left = adsDaily; left >= 0; --left) {
        SCOPED_TRACE(left);
        Popup_BuyEnergy* popup = open();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->lbAdsCount->text(), Format::Apply(format, left));
        EXPECT_EQ(popup->btnAds->interactable(), left > 0);
        const int64_t energy = User().GetGoods(E_GOODS::ENERGY);
        // Calls the handler directly, so the round with nothing left tests the handler's own
        // refusal and not just the disabled button.
        popup->OnClick_AdsBuy();
        Frames(3);
        if (left == 0) {
            EXPECT_EQ(User().GetGoods(E_GOODS::ENERGY), energy);
            popup->hidePopup();
            Frames(2);
            break;
        }
        EXPECT_FALSE(pm->FindPopup<Popup_BuyEnergy>());
        EXPECT_FALSE(pm->objTouchBlock->activeSelf()) << "the touch block is released";
        EXPECT_EQ(User().GetGoods(E_GOODS::ENERGY), energy + adsEnergy);
        EXPECT_EQ(Saved("Save_ShopData").value("energy_buy_ads", -1), left - 1);
    }
    // The ad purchases saved the same record several times; the gem counter must still be the zero
    // left by the first loop.
    EXPECT_EQ(Saved("Save_ShopData").value("energy_buy_gem", -1), 0);
}

// One gem short with purchases still left for the day, so the refusal comes from the wallet and
// not from the counter. The popup closes and the lobby moves to the shop tab, with gems, energy
// and counter unchanged.
TEST_F(ShopPopupsTest, EnergyWithTooFewGemsShowsTheShopAndSpendsNothing) {
    const int price = TableManager::GetDefineValueInt(Table_Define::energy_get_gem_price);
    User().SetLevel(2, true);  // the shop tab is open past the first level
    SetWallet(price - 1, 0);
    const int left = User().ShopData().GetEnergyBuy_Gem();
    const int64_t energy = User().GetGoods(E_GOODS::ENERGY);
    LobbyPopups::Get().ShowPopup_BuyEnergy();
    auto* popup = pm->FindPopup<Popup_BuyEnergy>();
    ASSERT_TRUE(popup);
    Tap(popup->btnGem->gameObject());
    Frames(2);
    EXPECT_FALSE(pm->FindPopup<Popup_BuyEnergy>());
    EXPECT_EQ(lobby->bottomUI->selectMenu, BottomUI::E_MENU::SHOP);
    EXPECT_EQ(Gems(), price - 1);
    EXPECT_EQ(User().GetGoods(E_GOODS::ENERGY), energy);
    EXPECT_EQ(User().ShopData().GetEnergyBuy_Gem(), left);
}

// Box opening, driven by taps: the clip's "SHOW" opens the box, its "END" lets the next tap through, skip
// jumps to the grid, whose cells pop in before a tap closes it. The back key never closes it.
class BoxOpenTest : public ShopPopupsTest {
  protected:
    // Cycles through items 101 to 103 and grades 1 to 4 independently, so neighbouring rewards
    // differ. The tenth, i = 9, is item 101 at grade 2.
    Popup_BoxOpen* Open(int box, int count) {
        std::vector<RewardData> datas;
        for (int i = 0; i < count; ++i) datas.emplace_back(E_REWARD::EQUIP, 101 + i % 3, BigInt(1), 1 + i % 4);
        LobbyPopups::Get().ShowPopup_BoxOpen(box, datas);
        return pm->FindPopup<Popup_BoxOpen>();
    }
    // A missing picture yields an empty name, so the comparison fails cleanly instead of reading
    // through null.
    static std::string BoxSprite(Popup_BoxOpen& p) {
        const engine::Sprite* s = p.spBox->sprite;
        return s ? s->name : "";
    }
    static void Touch() { TapPath("Popup_BoxOpen/Button_Touch"); }
    // Frames until the clip's "END" lets taps through; -1 when it never does within `max`.
    static int FramesUntilTouch(Popup_BoxOpen& p, int max = 300) {
        // The flag is checked before each frame is run, so the result is the number of frames that
        // passed, and 0 means taps were already allowed. The default limit is five seconds at 60
        // frames a second.
        for (int f = 0; f < max; ++f) {
            if (p.isTouch) return f;
            Frames(1);
        }
        return -1;
    }
};

// Follows three rewards through the whole sequence: clip, tap, next clip, until the tap after the
// third shows the grid. showID starts at 1 and counts the reward being shown.
TEST_F(BoxOpenTest, RewardsOneByOneEachAfterItsClipThenTheGrid) {
    Popup_BoxOpen* box = Open(201, 3);
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->objSkip->activeSelf());
    EXPECT_EQ(BoxSprite(*box), "Box_Silver_Close");
    EXPECT_EQ(box->lbTouch->text(), Local("str_boxopen_continue"));
    // Ten frames in, the clip is still running, so neither the tap nor the back key may advance
    // showID.
    Frames(10);
    Touch();
    Back();
    EXPECT_EQ(box->showID, 1) << "taps during the clip are ignored";
    ASSERT_TRUE(FramesUntil([box] { return BoxSprite(*box) == "Box_Silver_Open"; }, 120)) << "SHOW opens the box";
    // The box being open is not enough to go on: between "SHOW" and "END" taps stay blocked.
    EXPECT_FALSE(box->isTouch);
    ASSERT_GE(FramesUntilTouch(*box), 0);
    EXPECT_TRUE(box->lbTouch->gameObject()->activeSelf());
    Touch();
    EXPECT_EQ(box->showID, 2);
    EXPECT_EQ(BoxSprite(*box), "Box_Silver_Close") << "each reward opens the box again";
    ASSERT_GE(FramesUntilTouch(*box), 0);
    Touch();
    ASSERT_GE(FramesUntilTouch(*box), 0);
    EXPECT_EQ(box->lbTouch->text(), Local("str_boxopen_exit")) << "after the last reward";
    Touch();
    ASSERT_TRUE(box->IsGridShown());
    EXPECT_FALSE(box->objItem->activeSelf());
    EXPECT_FALSE(box->spBox->gameObject()->activeSelf());
    EXPECT_TRUE(box->objListItem->activeSelf());
    ASSERT_EQ(box->list_Reward.size(), 3u);
    // Tapped straight after the grid appears, while its cells are still growing.
    Touch();
    EXPECT_EQ(pm->FindPopup<Popup_BoxOpen>(), box) << "a tap during the cascade is ignored";
    // Long enough for all three cells to finish; full size is a scale of 1.
    Frames(30);
    for (auto& cell : box->list_Reward) EXPECT_NEAR(cell->gameObject()->transform().localScale().x, 1, 1e-3);
    Back();
    ASSERT_EQ(pm->FindPopup<Popup_BoxOpen>(), box) << "the back key never closes it";
    Touch();
    EXPECT_FALSE(pm->FindPopup<Popup_BoxOpen>());
}

// Skips five frames into the first clip, so the grid must appear without waiting for "END" and
// hold all ten rewards. Box 202 shows the gold pictures where 201 showed silver.
TEST_F(BoxOpenTest, SkipShowsTheGridAtOnceAndOtherBoxesUseTheSecondPictures) {
    Popup_BoxOpen* box = Open(202, 10);
    ASSERT_TRUE(box);
    EXPECT_EQ(BoxSprite(*box), "Box_Gold_Close");
    Frames(5);
    TapPath("Popup_BoxOpen/Btn_Skip");
    EXPECT_TRUE(box->IsGridShown());
    EXPECT_FALSE(box->objSkip->activeSelf());
    EXPECT_EQ(box->list_Reward.size(), 10u);
    EXPECT_EQ(box->lbTouch->text(), Local("str_boxopen_exit"));
    // Skipping blocks taps again while the cells pop in, so a hurried second tap cannot close the
    // grid unseen.
    EXPECT_FALSE(box->isTouch);
    Frames(2);
    // Cells start one after another; two frames in, the tenth has not begun and is still at scale
    // 0.
    EXPECT_NEAR(box->list_Reward[9]->gameObject()->transform().localScale().x, 0, 1e-3) << "the last cell waits";
    ASSERT_GE(FramesUntilTouch(*box), 0);
    Frames(30);
    Touch();
    EXPECT_FALSE(pm->FindPopup<Popup_BoxOpen>());
}

// With a single reward there is nothing to skip to, so the exit text shows from the start and the
// first accepted tap closes the popup without a grid.
TEST_F(BoxOpenTest, OneRewardHasNoSkipAndItsFirstTapAfterTheClipCloses) {
    Popup_BoxOpen* box = Open(203, 1);
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->objSkip->activeSelf());
    EXPECT_EQ(box->lbTouch->text(), Local("str_boxopen_exit"));
    EXPECT_EQ(BoxSprite(*box), "Box_Gold_Close");
    ASSERT_GE(FramesUntilTouch(*box), 0);
    Touch();
    EXPECT_FALSE(pm->FindPopup<Popup_BoxOpen>());
    EXPECT_FALSE(box->IsGridShown());
}

// A clip that never sends "END" is reported when the popup opens, and taps still go through once the clip's
// length and half a second have passed; a clip without "SHOW" is named too.
TEST_F(BoxOpenTest, AClipWithoutItsEventsIsReportedAndTapsOpenAfterItsLengthAndHalfASecond) {
    for (const char* dropped : {"END", "SHOW"}) {
        SCOPED_TRACE(dropped);
        nlohmann::json clip = {{"name", "BoxOpen"}, {"length", 1.0}, {"events", nlohmann::json::array()}};
        // Builds a one-second clip holding just the event that was not dropped: "SHOW" at 0.5 or
        // "END" at 1.0, the clip's very end.
        for (const char* e : {"SHOW", "END"})
            if (std::string(e) != dropped)
                clip["events"].push_back({{"time", std::string(e) == "END" ? 1.0 : 0.5}, {"name", e}, {"method", "Animation_CallBack"}});
        std::string error;
        auto parsed = engine::AnimationClip::Parse(clip, "test", error);
        ASSERT_TRUE(parsed) << error;
        // The name is searched for with its quotation marks, so the report must name the missing
        // event itself.
        EXPECT_NE(Popup_BoxOpen::CheckClip(parsed.get()).find(std::string("\"") + dropped + "\""), std::string::npos);
        EXPECT_EQ(Popup_BoxOpen::CheckClip(engine::AnimationAssets::Clip("Animations/BoxOpen").get()), "")
            << "the game's own clip has both events";
    }
    // Swap the popup's clip for one without "END" before it first plays.
    nlohmann::json noEnd = {{"name", "BoxOpen"}, {"length", 1.0},
                            {"events", {{{"time", 0.5}, {"name", "SHOW"}, {"method", "Animation_CallBack"}}}}};
    std::string error;
    // Parsed here to prove the JSON is valid, so a later failure is about the missing event and
    // not about a clip that could not be read.
    auto clip = engine::AnimationClip::Parse(noEnd, "test", error);
    ASSERT_TRUE(clip);
    // Serves the altered clip for the box animation and reports failure for other paths. It holds
    // noEnd by reference, so it must be removed before this test returns.
    engine::AnimationAssets::SetReader([&noEnd](const std::string& path, nlohmann::json& out, std::string&) {
        out = noEnd;
        return path == "Animations/BoxOpen";
    });
    // Drops clips already loaded, since a cached one would be used without asking the new reader.
    engine::AnimationAssets::Clear();
    ErrorLog log;
    Popup_BoxOpen* box = Open(201, 2);
    // The popup took its clip while opening, so the normal reader can return now. Clearing again
    // keeps the altered clip from reaching later tests.
    engine::AnimationAssets::SetReader(nullptr);
    engine::AnimationAssets::Clear();
    ASSERT_TRUE(box);
    EXPECT_TRUE(log.Has("\"END\"")) << "the missing event is reported at load";
    const int frames = FramesUntilTouch(*box);
    ASSERT_GE(frames, 0) << "the timeout lets taps through";
    // The wait is 1.0 + 0.5 = 1.5 seconds, or 90 frames; the bound of 85 leaves a few frames of
    // slack for timing.
    EXPECT_GE(frames, 85) << "not before the clip's length plus 0.5 s (90 frames at 60 a second)";
    // "SHOW" is still in this clip, so the box opens as usual even though the end has to be timed
    // out.
    EXPECT_EQ(BoxSprite(*box), "Box_Silver_Open");
    Touch();
    EXPECT_EQ(box->showID, 2);
    ASSERT_GE(FramesUntilTouch(*box), 0);
    // The second reward is the last, so the first tap shows the grid. The next lands while the
    // cells pop in and must not close it.
    Touch();
    Touch();
    EXPECT_TRUE(box->IsGridShown());
}

// Compares the popup's rows with the box table in order, by equipment name, and adds up the odds
// as displayed, so errors from formatting count too.
TEST_F(ShopPopupsTest, RatioListShowsEveryEquipmentRowAndSumsToAHundredPercent) {
    for (const int boxIdx : {101, 102, 103}) {
        SCOPED_TRACE(boxIdx);
        LobbyPopups::Get().ShowPopup_RatioInfo(boxIdx);
        auto* popup = pm->FindPopup<Popup_RatioInfo>();
        ASSERT_TRUE(popup);
        const auto& rows = TableManager::Data_Box.GetInfoList(boxIdx);
        // Must hold before the loop, which uses one index for both lists.
        ASSERT_EQ(popup->rows.size(), rows.size());
        double sum = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto* equip = TableManager::Data_Equipment.GetInfo(rows[i].GetRewardData().GetIdx());
            ASSERT_TRUE(equip);
            engine::GameObject* row = popup->rows[i].Get();
            // A row's first child holds the name and its second the ratio.
            const std::string name = row->GetChild(0)->GetComponent<engine::Text>()->text();
            const std::string ratio = row->GetChild(1)->GetComponent<engine::Text>()->text();
            EXPECT_EQ(name, equip->GetName());
            // The sign is checked first because the conversion below cuts off the last character
            // before reading the number.
            ASSERT_EQ(ratio.back(), '%');
            sum += std::stod(ratio.substr(0, ratio.size() - 1));
        }
        // The tolerance absorbs rounding in the printed ratios and in the sum.
        EXPECT_NEAR(sum, 100.0, 1e-3);
        popup->hidePopup();
        Frames(2);
    }
    // Decimals appear when needed and trailing zeros are dropped. 0.1 has no exact float form, so
    // the last check shows that the stray digits do not reach the text.
    EXPECT_EQ(Popup_RatioInfo::FormatRatio(5.25f), "5.25%");
    EXPECT_EQ(Popup_RatioInfo::FormatRatio(10.0f), "10%");
    EXPECT_EQ(Popup_RatioInfo::FormatRatio(0.1f), "0.1%");
}

}  // namespace
