/*
 * Plays the choices offered after a cleared stage and checks what they leave in the run, the HUD
 * and the road. A test first sets the field's stage, then shows an offer through Battle(), lets
 * frames pass and taps objects by path. The stage decides what follows a choice: with 101 the road
 * starts directly, with 10102 a relic offer comes first. Values needed after an answer are copied
 * out beforehand, because an answered offer closes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "BattlePopupFixture.h"
#include "battle/BattleEvents.h"
#include "battle/field/GameField.h"
#include "battle/GameScene.h"
#include "battle/hud/IngameUI.h"
#include "battle/hud/Item_NextBall.h"
#include "battle/board/PegManager.h"
#include "battle/units/Player.h"
#include "core/PopupManager.h"
#include "data/TableManager.h"
#include "engine/core/GameObject.h"
#include "battle/popups/BattlePopups.h"
#include "battle/popups/Popup_Clear_Relic.h"
#include "battle/popups/Popup_Clear_Select.h"
#include "battle/popups/Popup_Clear_Upgrade.h"
#include "profile/UserData.h"

namespace {

class ClearChoiceTest : public BattlePopupFixture {
  protected:
    UserStageData& Run() { return UserData::Instance().StageData(); }
    Player& PlayerUnit() { return *game->gameField->player; }
    // Swaps the field's stage info before an offer is shown. A failed ASSERT_TRUE here leaves only
    // this helper, not the test that called it.
    void UseStage(int stage) {
        game->gameField->stageInfo = TableManager::Data_Stage.GetStageInfo(1, stage);
        ASSERT_TRUE(game->gameField->stageInfo);
    }
    // The road waits for the road ball once a choice is done.
    bool RoadStarted() const { return !game->pegManager->IsInit(); }
};

TEST_F(ClearChoiceTest, ChosenBallJoinsTheRunAndTheRoadFollows) {
    UseStage(101);  // no relic offer after this stage
    // Both sizes are taken before the offer, so the later checks measure growth by one and do not
    // depend on how many balls a run starts with.
    const size_t before = Run().GetList_Ball().size();
    const size_t cardsBefore = game->ingameUI->listNextBall.size();
    Battle().ShowPopup_Clear_Select();
    Frames(30);
    auto* offer = pm->FindPopup<Popup_Clear_Select>();
    ASSERT_TRUE(offer);
    ASSERT_FALSE(offer->list_NewBall.empty());
    // Copied now, since the offer is closed by the time the new ball is compared with it.
    const int offered = offer->list_NewBall[0]->GetIdx();
    Screenshot("clear_select");

    Tap("Popup_Clear_Select/Panel/Cards/Card0");
    Frames(20);
    ASSERT_TRUE(Find("Popup_BallInfo")) << "a card opens its details with the add button";
    EXPECT_TRUE(Find("Popup_BallInfo/Panel/AddBall")->activeInHierarchy());
    EXPECT_FALSE(Find("Popup_BallInfo/Panel/OK")->activeInHierarchy());
    Screenshot("clear_select_ballinfo");
    Tap("Popup_BallInfo/Panel/AddBall/Button_Add");
    Frames(2);

    ASSERT_EQ(Run().GetList_Ball().size(), before + 1);
    EXPECT_EQ(Run().GetList_Ball().back()->GetIdx(), offered);
    // The level comes from the same static rule for the same ball index, so the test holds when
    // that rule's numbers change.
    EXPECT_EQ(Run().GetList_Ball().back()->GetLevel(), Popup_Clear_Select::OfferLevel(offered));
    ASSERT_EQ(game->ingameUI->listNextBall.size(), cardsBefore + 1) << "the new ball joins the HUD's row";
    EXPECT_EQ(game->ingameUI->listNextBall.back()->GetIdx(), offered);
    EXPECT_FALSE(pm->FindPopup<Popup_Clear_Select>());
    EXPECT_FALSE(pm->FindPopup<Popup_Clear_Relic>());
    EXPECT_TRUE(RoadStarted());
}

// Shows the offer twice, at full HP and then when hurt, because the heal button is decided when
// the offer opens.
TEST_F(ClearChoiceTest, HealIsOfferedOnlyBelowFullHpAndHealsTheHealShare) {
    UseStage(101);
    Battle().ShowPopup_Clear_Select();
    Frames(2);
    EXPECT_FALSE(Find("Popup_Clear_Select/Panel/Button_HP")->activeSelf())
        << "a player at full HP cannot heal";
    // Close moves with the heal button: y is -350 while that button is hidden and -405 while it is
    // shown.
    EXPECT_FLOAT_EQ(Find("Popup_Clear_Select/Panel/Button_Close")->transform().localPosition().y, -350.0f);
    pm->HideAllPopup();
    Frames(2);

    Player& player = PlayerUnit();
    player.AddDmg(player.GetMaxHP() - 1, false, false);
    // HP is read back after the damage, so the expected heal starts from what the player really
    // has left.
    const int hp = player.GetHP();
    Battle().ShowPopup_Clear_Select();
    Frames(2);
    ASSERT_TRUE(Find("Popup_Clear_Select/Panel/Button_HP")->activeSelf());
    EXPECT_FLOAT_EQ(Find("Popup_Clear_Select/Panel/Button_Close")->transform().localPosition().y, -405.0f);
    Tap("Popup_Clear_Select/Panel/Button_HP");
    // The share is rounded down, then capped at max HP. With 30 percent of 55 HP, 16.5 becomes 16,
    // so a player at 1 HP ends at 17.
    const int expected = static_cast<int>(std::floor(static_cast<float>(BattlePopups::HealPercent()) /
                                                     100.0f * static_cast<float>(player.GetMaxHP())));
    EXPECT_EQ(player.GetHP(), std::min(player.GetMaxHP(), hp + expected));
    EXPECT_FALSE(pm->FindPopup<Popup_Clear_Select>());
    EXPECT_TRUE(RoadStarted());
}

// After one redraw the flag is cleared and the button is hidden, so there is nothing left to tap
// for a second one.
TEST_F(ClearChoiceTest, TheAdRedrawIsSpentOnce) {
    UseStage(101);
    Battle().ShowPopup_Clear_Select();
    Frames(2);
    auto* offer = pm->FindPopup<Popup_Clear_Select>();
    ASSERT_TRUE(offer);
    Tap("Popup_Clear_Select/Panel/Button_Refresh");
    Frames(5);
    EXPECT_FALSE(offer->isRefresh);
    EXPECT_FALSE(Find("Popup_Clear_Select/Panel/Button_Refresh")->activeSelf());
    EXPECT_TRUE(pm->FindPopup<Popup_Clear_Select>()) << "the redraw keeps the offer open";
}

TEST_F(ClearChoiceTest, UpgradeRaisesTheRunBallThroughTheListAndPreview) {
    UseStage(102);
    auto& balls = Run().GetList_Ball();
    ASSERT_FALSE(balls.empty());
    // All balls go to level 3 and one back to level 1, which leaves exactly one row in the list.
    for (auto& b : balls) b->SetLevel(3);
    balls[1]->SetLevel(1);
    Battle().ShowPopup_Clear_Upgrade();
    Frames(2);
    Tap("Popup_Clear_Upgrade/Panel/Button_Upgrade");
    Frames(10);
    engine::GameObject* content = Find("Popup_Clear_UpgradeList/Panel/Scroll/Content");
    ASSERT_TRUE(content);
    ASSERT_EQ(content->childCount(), 1) << "balls at level 3 are not listed";
    Screenshot("clear_upgrade_list");
    Tap("Popup_Clear_UpgradeList/Panel/Scroll/Content/Item_UpgradeBall");
    Frames(10);
    ASSERT_TRUE(Find("Popup_Clear_UpgradeBall"));
    Screenshot("clear_upgrade_ball");
    Tap("Popup_Clear_UpgradeBall/Panel/Button_Upgrade");
    Frames(2);
    EXPECT_EQ(balls[1]->GetLevel(), 2);
    EXPECT_TRUE(pm->OpenPopups().empty()) << "preview, list and offer all close";
    EXPECT_TRUE(RoadStarted());
}

// Closing the upgrade offer without upgrading also counts as a finished choice, so the relic offer
// must still appear before the road starts.
TEST_F(ClearChoiceTest, RelicOfferFollowsTheChoiceWhenTheStageHasOne) {
    UseStage(10102);
    Battle().ShowPopup_Clear_Upgrade();
    Frames(2);
    Tap("Popup_Clear_Upgrade/Panel/Button_Close");
    auto* relicOffer = pm->FindPopup<Popup_Clear_Relic>();
    ASSERT_TRUE(relicOffer);
    EXPECT_FALSE(RoadStarted()) << "the road waits for the relic choice";
    ASSERT_FALSE(relicOffer->list_Relic.empty());
    const int relic = relicOffer->list_Relic[0]->GetIdx();
    Frames(10);
    Screenshot("clear_relic");
    Tap("Popup_Clear_Relic/Panel/Cards/Relic0");
    Frames(10);
    Tap("Popup_RelicInfo/Panel/AddBall/Button_Add");
    EXPECT_TRUE(Run().IsRelic(relic));
    EXPECT_TRUE(pm->OpenPopups().empty());
    EXPECT_TRUE(RoadStarted());
}

TEST_F(ClearChoiceTest, TheBackKeyCannotDropAnOffer) {
    UseStage(101);
    // std::function gives the three lambdas one type to loop over. The relic offer's callback is
    // empty because no relic is chosen here.
    const std::function<void()> shows[] = {
        [] { Battle().ShowPopup_Clear_Select(); },
        [] { Battle().ShowPopup_Clear_Upgrade(); },
        [] { Battle().ShowPopup_Clear_Relic([] {}); },
    };
    for (const auto& show : shows) {
        show();
        Frames(2);
        // With exactly one popup open before Back, an unchanged count means the offer itself
        // survived.
        ASSERT_EQ(pm->OpenPopups().size(), 1u);
        const std::string name = pm->OpenPopups().front()->gameObject()->name();
        PressBack();
        EXPECT_EQ(pm->OpenPopups().size(), 1u) << name;
        // Empties the popup list, so the next round's count of one belongs to the next offer.
        pm->HideAllPopup();
        Frames(2);
    }
}

}  // namespace
