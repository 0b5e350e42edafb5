/*
 * Follows a run to its end through the clear, failed and revive popups and checks that rewards are
 * granted once. A clear grants as soon as its popup is shown, and OK only leads to the lobby; a
 * failed run grants on OK. Tests therefore record the gold before the show and compare it at each
 * stage. The Back key is pressed on all three popups, because closing one without an answer would
 * leave the player stuck.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BattlePopupFixture.h"
#include "battle/BattleEvents.h"
#include "battle/GameScene.h"
#include "battle/board/PegManager.h"
#include "core/PopupManager.h"
#include "core/RewardData.h"
#include "data/TableManager.h"
#include "battle/popups/Popup_Clear.h"
#include "battle/popups/Popup_Failed.h"
#include "battle/popups/Popup_Revive.h"
#include "profile/UserData.h"

namespace {

class RunEndTest : public BattlePopupFixture {
  protected:
    UserStageData& Run() { return UserData::Instance().StageData(); }
    int64_t Gold() const { return UserData::Instance().GetGoods(E_GOODS::GOLD); }
    // Past both fades of the way back to the lobby.
    static void PastTheFades() { Frames(180); }
};

TEST_F(RunEndTest, ChapterClearGrantsOnceAndLeavesForTheLobby) {
    Run().SetStageGold(120);
    Run().SetStageExp(30);
    const int64_t gold = Gold();
    const auto* chapter = TableManager::Data_Chapter.GetInfo(1);
    ASSERT_TRUE(chapter);
    // Must be read before the show: afterwards the highest chapter is at least 1, and the repeat
    // experience would be expected for a first clear.
    const bool firstClear = UserData::Instance().GetMaxChapter() < 1;

    Battle().ShowPopup_Clear();
    Battle().ShowPopup_Clear();  // a second show of the open popup grants nothing more
    Frames(30);
    auto* clear = pm->FindPopup<Popup_Clear>();
    ASSERT_TRUE(clear);
    EXPECT_EQ(Gold(), gold + 120);
    EXPECT_EQ(clear->rewardExp, 30 + (firstClear ? chapter->GetClearExp_First() : chapter->GetClearExp()));
    EXPECT_GE(UserData::Instance().GetMaxChapter(), 1);
    EXPECT_FALSE(Run().IsReloadStage()) << "the run is emptied when the chapter is granted";
    Screenshot("run_clear");

    PressBack();
    ASSERT_TRUE(pm->FindPopup<Popup_Clear>()) << "the back key cannot strand the player on an empty field";
    Tap("Popup_Clear/Panel/Button_OK");
    PastTheFades();
    // Read again after OK and the fades, to show that leaving does not grant a second time.
    EXPECT_EQ(Gold(), gold + 120);
    EXPECT_FALSE(pm->FindPopup<Popup_Clear>());
    ASSERT_TRUE(game->lobby);
    EXPECT_TRUE(game->lobby->activeInHierarchy()) << "the player is not left on an empty screen";
    EXPECT_FALSE(game->gameField->gameObject()->activeInHierarchy()) << "the clear leads back to the lobby";
}

// The run's data has to survive until OK, so IsReloadStage() stays true while the popup is open
// and turns false with the grant.
TEST_F(RunEndTest, FailedGrantsOnlyOnOkAndOnlyOnce) {
    Run().SetStageGold(75);
    const int64_t gold = Gold();
    Battle().ShowPopup_Failed();
    Frames(30);
    auto* failed = pm->FindPopup<Popup_Failed>();
    ASSERT_TRUE(failed);
    EXPECT_EQ(Gold(), gold) << "nothing is granted before OK";
    EXPECT_TRUE(Run().IsReloadStage());
    Screenshot("run_failed");

    PressBack();
    ASSERT_TRUE(pm->FindPopup<Popup_Failed>()) << "the back key cannot throw the rewards away";
    failed->OnClick_OK();
    // Called directly with no frame in between, so the second click arrives before the popup could
    // fade away and has to be refused by the handler itself.
    failed->OnClick_OK();
    EXPECT_EQ(Gold(), gold + 75);
    EXPECT_FALSE(Run().IsReloadStage());
    PastTheFades();
    EXPECT_EQ(Gold(), gold + 75);
}

// The counter tells the two answers apart: the ad button runs the callback and brings it to 1,
// while Close leaves it at 1 and opens the failed popup.
TEST_F(RunEndTest, ReviveRunsTheBattlesReviveOnceOrGivesUpIntoFailed) {
    int revived = 0;
    Battle().ShowPopup_Revive([&revived] { ++revived; });
    Frames(2);
    ASSERT_TRUE(pm->FindPopup<Popup_Revive>());
    PressBack();
    ASSERT_TRUE(pm->FindPopup<Popup_Revive>()) << "the back key cannot leave a dead player without a popup";
    Screenshot("run_revive");
    Tap("Popup_Revive/Panel/Button_Ads");
    Frames(5);
    EXPECT_EQ(revived, 1);
    EXPECT_FALSE(pm->FindPopup<Popup_Revive>());
    EXPECT_FALSE(pm->FindPopup<Popup_Failed>());

    Battle().ShowPopup_Revive([&revived] { ++revived; });
    Frames(2);
    Tap("Popup_Revive/Panel/Button_Close");
    EXPECT_EQ(revived, 1);
    EXPECT_FALSE(pm->FindPopup<Popup_Revive>());
    EXPECT_TRUE(pm->FindPopup<Popup_Failed>());
}

TEST_F(RunEndTest, ReviveCountdownStopsAtZeroAndKeepsTheOffer) {
    Battle().ShowPopup_Revive([] {});
    Frames(2);
    auto* revive = pm->FindPopup<Popup_Revive>();
    ASSERT_TRUE(revive);
    // 720 frames, enough to run past the end of the countdown. The count must rest at 0 without
    // going negative, and running out is not taken as giving up.
    Frames(60 * 12);
    EXPECT_EQ(revive->count, 0);
    EXPECT_TRUE(pm->FindPopup<Popup_Revive>());
}

}  // namespace
