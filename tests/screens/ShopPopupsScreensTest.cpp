/*
 * Shows each purchase popup, the drop rates and the box opening with fixed rewards, and checks a
 * picture at every stage. Popups in the first test are closed before the next opens, while the box
 * test follows a single popup through its animation, so its steps depend on the frames already
 * run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PopupManager.h"
#include "lobby/LobbyPopups.h"
#include "popups/Popup_BoxOpen.h"
#include "popups/Popup_BuyEnergy.h"
#include "popups/Popup_BuyEquip.h"
#include "popups/Popup_BuyItem.h"
#include "popups/Popup_RatioInfo.h"
#include "profile/UserData.h"
#include "support/ScreenCheck.h"

namespace {

using namespace testing_support;

// The shop's confirmations, the energy purchase, the drop rates and the box opening over the real lobby,
// in one language on one screen size.
class ShopPopupsScreensTest : public ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        StartInLobby();
    }
};

TEST_P(ShopPopupsScreensTest, ConfirmationsAndEnergy) {
    LobbyPopups& popups = LobbyPopups::Get();
    popups.ShowPopup_BuyItem(RewardData(E_REWARD::GOODS, 1, BigInt(1250000), 1), 0, 150, nullptr);
    ASSERT_TRUE(pm->FindPopup<Popup_BuyItem>());
    Check("buy_gold", "Popup_BuyItem", {"Panel", "Panel/Btn_Buy"});
    CloseAll();
    popups.ShowPopup_BuyItem(RewardData(E_REWARD::SCROLL, 3, BigInt(15), 1), 2, 12000, nullptr);
    Check("buy_scroll", "Popup_BuyItem", {"Panel", "Panel/Btn_Buy"});
    CloseAll();
    // A grade with every ability line, and the special item's long name.
    for (const int idx : {101, 10001}) {
        popups.ShowPopup_BuyEquip(RewardData(E_REWARD::EQUIP, idx, BigInt(1), 7), 0, 300, nullptr);
        ASSERT_TRUE(pm->FindPopup<Popup_BuyEquip>());
        Check("buy_equip_" + std::to_string(idx), "Popup_BuyEquip", {"Panel", "Panel/Scroll", "Panel/Btn_Buy"});
        CloseAll();
    }
    // The order matters: the used-up ad is written to the user data and stays there, so the
    // picture with the ad still available has to come first.
    for (const bool noAds : {false, true}) {
        if (noAds) UserData::Instance().ShopData().SetEnergyBuy_Ads(0, true);
        popups.ShowPopup_BuyEnergy();
        ASSERT_TRUE(pm->FindPopup<Popup_BuyEnergy>());
        Check(noAds ? "buy_energy_ads_used" : "buy_energy", "Popup_BuyEnergy", {"Panel", "Panel/Btn_Gem", "Panel/Btn_Ads"});
        CloseAll();
    }
    popups.ShowPopup_RatioInfo(102);
    ASSERT_TRUE(pm->FindPopup<Popup_RatioInfo>());
    Check("ratio_info", "Popup_RatioInfo", {"Panel", "Panel/Scroll"});
}

TEST_P(ShopPopupsScreensTest, BoxOpening) {
    std::vector<RewardData> datas;
    // The index runs 101, 201 up to 601 and then starts again at 101, while the last value runs 1
    // to 7. The two cycles differ in length, so no two of the ten rewards are alike: the first is
    // 101 with 1, the seventh 101 with 7.
    for (int i = 0; i < 10; ++i) datas.emplace_back(E_REWARD::EQUIP, 101 + 100 * (i % 6), BigInt(1), 1 + i % 7);
    LobbyPopups::Get().ShowPopup_BoxOpen(202, datas);
    Popup_BoxOpen* box = pm->FindPopup<Popup_BoxOpen>();
    ASSERT_TRUE(box);
    // About 0.7 s in: the box has opened and the reward is rising out of it.
    Check("box_open_mid_clip", "Popup_BoxOpen", {"Box", "Item", "Btn_Skip"}, 42);
    // Follows the 42 frames above, so the next picture comes about 1.4 s in, when Touch_Text is
    // expected as well.
    Frames(40);
    Check("box_open_waiting", "Popup_BoxOpen", {"Box", "Item", "Btn_Skip", "Touch_Text"}, 1);
    // Skipping leaves the single reward view, so the parts expected change from Box and Item to
    // List.
    box->OnClick_SKIP();
    Check("box_open_grid", "Popup_BoxOpen", {"List", "Touch_Text"}, 60);
}

INSTANTIATE_TEST_SUITE_P(Looks, ShopPopupsScreensTest, ::testing::ValuesIn(AllLooks()), LookName);

}  // namespace
