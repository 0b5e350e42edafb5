/*
 * Opens the settings, cloud, consent and review popups one at a time and hands each to Check with
 * a picture name, a root path and the parts expected under it. The fixture installs a fake cloud
 * service before the lobby starts, and the tests reach popups through LobbyPopups or the popup
 * manager. A derived suite repeats the settings walk in Japanese alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PopupManager.h"
#include "lobby/LobbyPopups.h"
#include "popups/CloudCalls.h"
#include "popups/Popup_Review.h"
#include "popups/Popup_SaveLoad.h"
#include "popups/Popup_Setting.h"
#include "popups/Popup_Term.h"
#include "support/ScreenCheck.h"

namespace {

using namespace testing_support;

// A signed-in player's id is as long as ids get.
class SignedIn : public CloudCalls {
  public:
    std::string UserId() override { return "9f3c0a7b51e24d6c8a1f0b2e3d4c5b6a"; }
};

const std::vector<std::string> kSettingsPanels = {"Panel", "Panel/UserId", "Panel/Btn_Save", "Panel/Btn_Privacy"};

// The settings with their language panel, the cloud confirmations, the consent and the review card over the
// real lobby, in one language on one screen size.
class SettingsScreensTest : public ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // Installed before the lobby starts, so whatever asks for the user id from then on gets
        // the fake one.
        CloudCalls::Install(&signedIn);
        StartInLobby();
    }
    void TearDown() override {
        ScreensFixture::TearDown();
        // The service is a member of the fixture, so the global pointer to it must be cleared
        // before the fixture is destroyed.
        CloudCalls::Install(nullptr);
    }
    void ShowSettings() {
        LobbyPopups::Get().ShowPopup_Setting();
        ASSERT_TRUE(pm->FindPopup<Popup_Setting>());
    }
    SignedIn signedIn;
};

TEST_P(SettingsScreensTest, SettingsAndLanguagePanel) {
    ShowSettings();
    Check("settings", "Popup_Setting", kSettingsPanels);
    TapObject(Find("Popup_Setting/Panel/Btn_Lang"));
    // The root is now the Lang child, so "Panel" here means Popup_Setting/Lang/Panel.
    Check("settings_language", "Popup_Setting/Lang", {"Panel", "Panel/Btn_KO"});
}

TEST_P(SettingsScreensTest, CloudConfirmations) {
    ShowSettings();
    for (const char* type : {"SAVE", "LOAD"}) {
        pm->ShowPopup_SaveLoad(type);
        ASSERT_TRUE(pm->FindPopup<Popup_SaveLoad>());
        Check(std::string("cloud_") + (type[0] == 'S' ? "save" : "load"), "Popup_SaveLoad",
              {"Panel", "Panel/Btn_Yes", "Panel/Btn_No"});
        // Hidden before the next round, so the LOAD lookup is not met by the SAVE popup.
        pm->FindPopup<Popup_SaveLoad>()->hidePopup();
        Frames(2);
    }
}

TEST_P(SettingsScreensTest, ConsentAndReview) {
    // The callback is empty because only the look of the popup is checked.
    pm->ShowPopup_Term([] {});
    ASSERT_TRUE(pm->FindPopup<Popup_Term>());
    Check("terms", "Popup_Term", {"Panel", "Panel/Info_Privacy", "Panel/Button_No", "Panel/Button_Yes"});
    CloseAll();
    ASSERT_TRUE(LobbyPopups::Get().ShowPopup_Review());
    ASSERT_TRUE(pm->FindPopup<Popup_Review>());
    Check("review", "Popup_Review", {"Panel", "Panel/Btn_Yes", "Panel/Btn_No"});
}

INSTANTIATE_TEST_SUITE_P(Looks, SettingsScreensTest, ::testing::ValuesIn(AllLooks()), LookName);

// The settings in Japanese, which the language panel has no button for.
class SettingsJapaneseScreensTest : public SettingsScreensTest {};

// Deriving shares the fixture's setup and helpers but not its tests, so this is the only one run
// in Japanese.
TEST_P(SettingsJapaneseScreensTest, SettingsAndLanguagePanel) {
    ShowSettings();
    Check("settings", "Popup_Setting", kSettingsPanels);
    TapObject(Find("Popup_Setting/Panel/Btn_Lang"));
    Check("settings_language", "Popup_Setting/Lang", {"Panel", "Panel/Btn_KO"});
    EXPECT_FALSE(pm->FindPopup<Popup_Setting>()->trSelect->activeSelf()) << "no marker without its button";
}

INSTANTIATE_TEST_SUITE_P(Looks, SettingsJapaneseScreensTest, ::testing::Values(Look{"ja", 750, 1334}), LookName);

}  // namespace
