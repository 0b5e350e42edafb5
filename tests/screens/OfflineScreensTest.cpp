#include <gtest/gtest.h>

#include <string>

#include "core/PopupManager.h"
#include "lobby/LobbyPopups.h"
#include "popups/Popup_Offline.h"
#include "popups/Popup_Offline_Quick.h"
#include "profile/UserData.h"
#include "support/ScreenCheck.h"

namespace {

using namespace testing_support;

// The offline reward and the quick offline reward over the real lobby, in one language on one screen size.
class OfflineScreensTest : public ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        StartInLobby();
    }
};

TEST_P(OfflineScreensTest, OfflineEmptyAndReady) {
    UserData& user = UserData::Instance();
    user.SetMaxChapter(1);
    LobbyPopups::Get().ShowPopup_Offline();
    ASSERT_TRUE(pm->FindPopup<Popup_Offline>());
    Check("offline_empty", "Popup_Offline", {"Panel", "Panel/Btn_Get", "Panel/Btn_Fast", "Panel/Scroll"});
    CloseAll();
    // Three hours and a few minutes on the game clock: every kind of reward is waiting.
    user.SetGameTime(user.GetGameTime().AddSeconds(3 * 3600 + 250));
    LobbyPopups::Get().ShowPopup_Offline();
    ASSERT_TRUE(pm->FindPopup<Popup_Offline>());
    Check("offline_ready", "Popup_Offline", {"Panel", "Panel/Btn_Get", "Panel/Btn_Fast", "Panel/Scroll"});
}

TEST_P(OfflineScreensTest, QuickLockedAndOpen) {
    UserData& user = UserData::Instance();
    for (const int chapter : {1, 2}) {
        user.SetMaxChapter(chapter);
        pm->ShowPopup_OfflineQuick();
        ASSERT_TRUE(pm->FindPopup<Popup_Offline_Quick>());
        Check(chapter == 1 ? "offline_quick_locked" : "offline_quick_open", "Popup_Offline_Quick",
              chapter == 1 ? std::vector<std::string>{"Panel", "Panel/Scroll", "Panel/Lock"}
                           : std::vector<std::string>{"Panel", "Panel/Scroll", "Panel/Btn_Get", "Panel/Btn_Ads"});
        CloseAll();
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, OfflineScreensTest, ::testing::ValuesIn(AllLooks()), LookName);

}  // namespace
