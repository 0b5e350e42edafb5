#include <gtest/gtest.h>

#include <string>

#include "core/PopupManager.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyPopups.h"
#include "popups/Popup_Sevenday_Mission.h"
#include "profile/ProfileServices.h"
#include "profile/UserData.h"
#include "support/ScreenCheck.h"
#include "support/TestClock.h"

namespace {

using namespace testing_support;

// The seven-day popup over the real lobby, on a clock the test moves, in one language on one screen size.
class SevenDayScreensTest : public ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        clock.Install();
        StartInLobby();
        UserData& user = UserData::Instance();
        user.SetMaxChapter(1);
        user.SevenMissionData().StartSevenMission();
    }
    void TearDown() override {
        TestClock::Remove();
        ScreensFixture::TearDown();
    }
    void Open(int day) {
        LobbyPopups::Get().ShowPopup_Sevenday_Mission(day);
        ASSERT_TRUE(pm->FindPopup<Popup_Sevenday_Mission>());
    }
    TestClock clock{At(2027, 5, 3, 10)};
    const std::vector<std::string> panels = {"Panel", "Panel/Days", "Panel/Scroll", "Panel/PointArea/Gauge",
                                             "Panel/PointArea/Chest_1", "Panel/PointArea/Chest_8"};
};

TEST_P(SevenDayScreensTest, FirstDayWithClaimableAndClaimedMissions) {
    UserData& user = UserData::Instance();
    user.SetLevel(3);  // the level mission is reached
    UserSevenMissionData& event = user.SevenMissionData();
    event.SetQuestRewardData(1, 1, true);  // the login mission is claimed
    event.AddPoint(25);
    // The battle tab's button with its countdown and dot.
    Lobby::Find()->ShowBattleTab();
    Check("sevenday_button", "Canvas/Lobby", {"Panels/Panel_Battle/Side_Left/Btn_SevenMission"});
    Open(1);
    Check("sevenday_day1", "Popup_Sevenday_Mission", panels);
}

TEST_P(SevenDayScreensTest, LastDayWithChestsClaimableAndClaimed) {
    clock.Advance(6 * 86400);
    Frames(90);  // the game clock follows the device clock on its one-second tick
    ASSERT_EQ(UserData::Instance().SevenMissionData().GetMissionLoginCount(), 7);
    UserData& user = UserData::Instance();
    user.SetLevel(15);
    UserSevenMissionData& event = user.SevenMissionData();
    event.AddPoint(240);
    for (int order = 1; order <= 3; ++order) event.SetPointRewardData(order, true);
    event.SetQuestRewardData(7, 1, true);
    Open(7);
    Check("sevenday_day7", "Popup_Sevenday_Mission", panels);
}

INSTANTIATE_TEST_SUITE_P(Looks, SevenDayScreensTest, ::testing::ValuesIn(AllLooks()), LookName);

}  // namespace
