/*
 * Shows the gem pass at three scroll positions and the one-time reward in three states: no
 * purchase, claimable and claimed. Profile values are set before a popup is shown, so that it
 * opens in the state under test. The purchase is written into the saved record instead, which
 * takes a relaunch before the game sees it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/PopupManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/LobbyPopups.h"
#include "popups/Popup_First_Reward.h"
#include "popups/Popup_GemPass.h"
#include "profile/UserData.h"
#include "support/ScreenCheck.h"

namespace {

using namespace testing_support;

// The gem pass and the one-time reward over the real lobby, in one language on one screen size.
class GemPassScreensTest : public ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        StartInLobby();
    }
};

TEST_P(GemPassScreensTest, GemPassAtTheTopAndScrolled) {
    // Some rows reached, one of them claimed, the rest ahead.
    UserData::Instance().SetLevel(6);
    // Claims one row of the FREE track, so that claimed and unclaimed rows appear in the same
    // list.
    UserData::Instance().ShopData().SetGemPass_Get("FREE", 2, true);
    LobbyPopups::Get().ShowPopup_GemPass();
    Popup_GemPass* pass = pm->FindPopup<Popup_GemPass>();
    ASSERT_TRUE(pass);
    const std::vector<std::string> panels = {"TopBar", "Panel", "Panel/Header", "Panel/Scroll"};
    Check("gempass_top", "Popup_GemPass", panels);
    pass->scroll->SetVerticalNormalizedPosition(0.5f);
    Check("gempass_scrolled", "Popup_GemPass", panels);
    pass->scroll->SetVerticalNormalizedPosition(0.0f);
    Check("gempass_bottom", "Popup_GemPass", panels);
}

TEST_P(GemPassScreensTest, FirstRewardBeforeAndAfterTheClaim) {
    LobbyPopups::Get().ShowPopup_First_Reward();
    ASSERT_TRUE(pm->FindPopup<Popup_First_Reward>());
    Check("first_reward_shop", "Popup_First_Reward", {"Panel", "Panel/Items", "Panel/Btn_Shop"});
    CloseAll();
    // A profile whose record carries a purchase.
    engine::Prefs::Flush();
    // The saved text is read after the flush and written back before the relaunch, so that pending
    // saves are not lost and the next start finds the purchase. A missing record is read as an
    // empty object.
    nlohmann::json shop = nlohmann::json::parse(engine::Prefs::GetString("Save_ShopData", "{}"));
    shop["buyIAP"] = {{"gem_pack_1", 1}};
    engine::Prefs::SetString("Save_ShopData", shop.dump());
    ASSERT_TRUE(Relaunch());
    // The manager is fetched again because the relaunch may have replaced the one SetUp stored.
    pm = PopupManager::Instance();
    // The unclaimed state comes first. Both states expect Btn_Get, where the state without a
    // purchase expected Btn_Shop.
    for (const bool claimed : {false, true}) {
        UserData::Instance().ShopData().SetFirstReward(claimed);
        LobbyPopups::Get().ShowPopup_First_Reward();
        ASSERT_TRUE(pm->FindPopup<Popup_First_Reward>());
        Check(claimed ? "first_reward_claimed" : "first_reward_claimable", "Popup_First_Reward",
              {"Panel", "Panel/Items", "Panel/Btn_Get"});
        CloseAll();
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, GemPassScreensTest, ::testing::ValuesIn(AllLooks()), LookName);

}  // namespace
