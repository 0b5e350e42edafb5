/*
 * Checks how the pause and speed popups act on the engine's time scale, the mute flags and the
 * HUD. These values outlive a popup, so the tests set the ones they rely on before showing it.
 * Pausing stores the running speed and puts it back on close, while the speed offer changes it for
 * good to 2.
 */
#include <gtest/gtest.h>

#include "BattlePopupFixture.h"
#include "battle/hud/IngameUI.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "battle/popups/Popup_Pause.h"
#include "battle/popups/Popup_SpeedAds.h"
#include "profile/Save_UserData.h"
#include "profile/SavedRecord.h"
#include "profile/UserData.h"

namespace {

using PauseTest = BattlePopupFixture;

TEST_F(PauseTest, PauseHoldsTheBattleAndEveryCloseRestoresItsSpeed) {
    const int balls = static_cast<int>(UserData::Instance().StageData().GetList_Ball().size());
    // Speed 2 tells restoring apart from a plain reset to 1. It is checked for both ways of
    // closing, the Back key and HideAllPopup.
    engine::Time::SetTimeScale(2);
    pm->ShowPopup_Pause();
    Frames(5);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(Find("Popup_Pause/Panel/Scroll_Ball/Content")->childCount(), balls);
    Screenshot("pause");
    PressBack();
    EXPECT_FALSE(pm->FindPopup<Popup_Pause>());
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);

    pm->ShowPopup_Pause();
    Frames(2);
    pm->HideAllPopup();
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
}

// Starts from a mixed state: music muted and effects on. The first tap mutes both, and the second
// finds both muted and turns both on.
TEST_F(PauseTest, SoundToggleMutesBothUnlessBothAreMuted) {
    SoundManager* sound = SoundManager::Instance();
    sound->SetMuteBGM(true);
    sound->SetMuteSFX(false);
    pm->ShowPopup_Pause();
    Frames(2);
    Tap("Popup_Pause/Panel/Button_Vol");
    EXPECT_TRUE(sound->IsMute_BGM() && sound->IsMute_SFX());
    Tap("Popup_Pause/Panel/Button_Vol");
    EXPECT_FALSE(sound->IsMute_BGM() || sound->IsMute_SFX());
}

TEST_F(PauseTest, SpeedOfferDoublesTheBattleOnceForAdOrFree) {
    for (bool free : {false, true}) {
        // The first round leaves speed 2 and the booster flag set, so both are reset before the
        // free round.
        engine::Time::SetTimeScale(1);
        UserData::Instance().SetBoosterAds(false);
        pm->ShowPopup_SpeedAds(free);
        Frames(2);
        EXPECT_EQ(Find("Popup_SpeedAds/Panel/Button_Speed/Icon_Ad")->activeSelf(), !free);
        Tap("Popup_SpeedAds/Panel/Button_Speed");
        EXPECT_EQ(engine::Time::timeScale(), 2.0f) << "free " << free;
        EXPECT_TRUE(UserData::Instance().IsBoosterAds());
        EXPECT_FALSE(pm->FindPopup<Popup_SpeedAds>());
        EXPECT_FALSE(game->ingameUI->spSpeedAds->gameObject()->activeSelf()) << "the HUD drops its ad badge";
        EXPECT_EQ(game->ingameUI->lbSpeed->text(), "x 2");
    }
}

TEST_F(PauseTest, AdsRemovedWhileTheSpeedOfferIsOpenGiveTheBoostWithoutTheAd) {
    engine::Time::SetTimeScale(1);
    UserData::Instance().SetBoosterAds(false);
    pm->ShowPopup_SpeedAds(false);
    Frames(2);
    ASSERT_TRUE(pm->FindPopup<Popup_SpeedAds>());
    // The flag arrives with the profile's record (a purchase or a cloud load).
    ::Save_UserData record;
    // The saved record is loaded first and only one flag is changed, so the rest of the profile is
    // kept when it is written back.
    ASSERT_EQ(SavedRecord::Load(record), RecordLoad::Loaded);
    record.isRemoveAds = true;
    SavedRecord::Save(record);
    // Saving alone does not touch the live profile; this reload brings the flag in while the offer
    // is open.
    UserData::Instance().Load_UserData();
    ASSERT_TRUE(UserData::Instance().IsRemoveAds());
    Frames(30);
    EXPECT_FALSE(pm->FindPopup<Popup_SpeedAds>());
    EXPECT_FALSE(game->ingameUI->spSpeedAds->gameObject()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
}

}  // namespace
