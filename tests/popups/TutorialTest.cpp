#include <gtest/gtest.h>

#include <string>

#include "battle/GameScenePopups.h"
#include "battle/hud/IngameUI.h"
#include "battle/popups/Popup_SpeedAds.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/BottomUI.h"
#include "lobby/Item_BoxShop.h"
#include "lobby/Lobby.h"
#include "lobby/Lobby_InvenInfo.h"
#include "popups/Popup_BoxOpen.h"
#include "popups/Popup_EquipInfo.h"
#include "popups/Popup_LevelUp.h"
#include "popups/Popup_Tuto_Pininfo.h"
#include "popups/Popup_Tutorial.h"
#include "popups/Popup_Unlock.h"
#include "support/BattleBot.h"
#include "support/GameSceneFixture.h"

namespace {

using testing_support::TapObject;
using E_TUTORIAL = Popup_Tutorial::E_TUTORIAL;
using E_UNLOCK = Popup_Unlock::E_UNLOCK;

// The unlocks and the guided chain played through the real game by taps, either as asked or roughly: at
// every step a tap outside the hole, the back key and a double tap on the hole.
class TutorialFixture : public testing_support::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        MetaPopups::Install();  // the real unlocks and tutorials
    }
    template <class P>
    static P* Shown() {
        P* p = PopupManager::Instance()->FindPopup<P>();
        return p && p->gameObject()->activeInHierarchy() ? p : nullptr;
    }
    static void TapAt(engine::Vec2 at) {
        engine::Input::Instance().InjectPointerDown(at);
        Frames(1);
        engine::Input::Instance().InjectPointerUp(at);
        Frames(2);
    }
    // A tap at the top-left corner of the screen, where no step's hole ever is.
    static void TapOutside() { TapAt({8, static_cast<float>(engine::Screen::height() - 8)}); }

    // Waits for the announcement of `type`, checks that taps during its animation do nothing, then sends
    // the icon to its tab.
    void AnswerUnlock(E_UNLOCK type) {
        Popup_Unlock* u = nullptr;
        ASSERT_TRUE(FramesUntil([&] { return (u = Shown<Popup_Unlock>()) && u->unlockType == type; }, 900))
            << "no unlock of " << static_cast<int>(type);
        ++announced[static_cast<int>(type)];
        ASSERT_TRUE(u->isAni);
        TapObject(u->gameObject()->FindPath("Button_Touch"));
        engine::Input::Instance().InjectKey(engine::Key::Back);
        Frames(2);
        ASSERT_EQ(Shown<Popup_Unlock>(), u) << "taps and the back key wait for the lock to open";
        ASSERT_TRUE(FramesUntil([&] { return !u->isAni; }, 300));
        EXPECT_TRUE(u->lbTap->gameObject()->activeInHierarchy());
        TapObject(u->gameObject()->FindPath("Button_Touch"));
    }

    // Waits for `step`, answers it and returns once its hole has taken the tap.
    void Follow(E_TUTORIAL step) {
        Popup_Tutorial* t = nullptr;
        ASSERT_TRUE(FramesUntil([&] { return (t = Shown<Popup_Tutorial>()) && t->tutoType == step; }, 900))
            << "step " << static_cast<int>(step) << " did not come";
        ++steps;
        ASSERT_TRUE(t->IsFocusLive());
        const engine::Vec2 hole = testing_support::ScreenCentre(t->gameObject()->FindPath("Mask/Hole"));
        const engine::Ref<Popup_Tutorial> step_(t);
        if (rough) {
            TapOutside();
            engine::Input::Instance().InjectKey(engine::Key::Back);
            Frames(3);
            ASSERT_EQ(Shown<Popup_Tutorial>(), t) << "step " << static_cast<int>(step) << " closed by a stray tap";
            ASSERT_TRUE(t->IsFocusLive());
        }
        TapAt(hole);
        Popup_Tutorial* still = step_.Get();
        EXPECT_FALSE(still && !still->isClosing() && still->IsFocusLive()) << "the hole still takes taps";
        // A second tap inside the step's pause must neither press again nor close the popup twice. (A step
        // that ends at once has uncovered the real control, which a second tap would rightly press.)
        if (rough && still && !still->isClosing()) TapAt(hole);
    }

    void CloseBoxOpening() {
        ASSERT_TRUE(FramesUntil([] { return Shown<Popup_BoxOpen>() != nullptr; }, 300));
        ASSERT_TRUE(FramesUntil(
            [] {
                Popup_BoxOpen* box = Shown<Popup_BoxOpen>();
                if (!box) return true;
                TapObject(box->gameObject());
                return false;
            },
            900));
    }

    int announced[3] = {0, 0, 0};
    int steps = 0;
    bool rough = false;
};

class TutorialTest : public TutorialFixture, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        rough = GetParam();
    }
};
using TutorialEdgeTest = TutorialFixture;

TEST_P(TutorialTest, TheLobbyChainIsFollowedToItsEndAndNeverShownAgain) {
    GameScene* game = StartInLobby();
    ASSERT_TRUE(game);
    UserData& user = UserData::Instance();
    ASSERT_TRUE(BottomUI::IsMenuLock() && BottomUI::IsEquipLock());
    user.AddGoods(E_GOODS::SILVER_KEY, 5);
    user.AddGoods(E_GOODS::GOLD, 1'000'000);
    const int keys = user.GetGoods(E_GOODS::SILVER_KEY);

    // The first run's rewards land: the shop and then the skills are announced in one popup.
    user.SetExp(1);
    game->SetIngameReward(0, 0, true);
    ASSERT_NO_FATAL_FAILURE(AnswerUnlock(E_UNLOCK::SHOP));
    ASSERT_NO_FATAL_FAILURE(AnswerUnlock(E_UNLOCK::SKILL));
    ASSERT_NO_FATAL_FAILURE(Follow(E_TUTORIAL::CLICK_MENU_SHOP));
    ASSERT_NO_FATAL_FAILURE(Follow(E_TUTORIAL::CLICK_SHOP_BOX_1));
    EXPECT_EQ(user.GetGoods(E_GOODS::SILVER_KEY), keys - Item_BoxShop::NeedKeys(Item_BoxShop::kSilverBox))
        << "one box bought";
    const size_t items = user.EquipData().GetInvenList().size();
    EXPECT_GT(items, 0u);
    ASSERT_NO_FATAL_FAILURE(CloseBoxOpening());

    // The first item opens the equipment tab, and its tutorial runs on into the skills.
    ASSERT_NO_FATAL_FAILURE(AnswerUnlock(E_UNLOCK::EQUIP));
    ASSERT_NO_FATAL_FAILURE(Follow(E_TUTORIAL::CLICK_MENU_INVEN));
    ASSERT_NO_FATAL_FAILURE(Follow(E_TUTORIAL::CLICK_INVEN_ITEM));
    ASSERT_NO_FATAL_FAILURE(Follow(E_TUTORIAL::CLICK_POPUP_EQUIP));
    EXPECT_EQ(user.EquipData().GetEquipList().size() + user.EquipData().GetInvenList().size(), items + 0)
        << "equipping moves the item, it neither doubles nor vanishes";
    EXPECT_FALSE(user.EquipData().GetEquipList().empty());
    ASSERT_NO_FATAL_FAILURE(Follow(E_TUTORIAL::CLICK_MENU_SKILL));
    ASSERT_NO_FATAL_FAILURE(Follow(E_TUTORIAL::CLICK_SKILL));
    EXPECT_EQ(user.SkillData().GetSkillData_1_Count(), 1) << "one level-up, not two";
    Frames(120);
    EXPECT_FALSE(Shown<Popup_Tutorial>()) << "the chain ends after the skill";
    EXPECT_EQ(steps, 7);
    EXPECT_FALSE(BottomUI::IsMenuLock() || BottomUI::IsEquipLock());

    // Each unlock was announced once; a later item and a later run announce nothing.
    EXPECT_EQ(announced[0], 1);
    EXPECT_EQ(announced[1], 1);
    EXPECT_EQ(announced[2], 1);
    user.EquipData().AddInven(101, 1, 1);
    game->SetIngameReward(0, 0, false);
    Frames(60);
    EXPECT_FALSE(Shown<Popup_Unlock>());

    // A second launch shows no finished step again.
    game = Relaunch();
    ASSERT_TRUE(game);
    Frames(300);
    EXPECT_FALSE(PopupManager::Instance()->FindPopup<Popup_Unlock>());
    EXPECT_FALSE(PopupManager::Instance()->FindPopup<Popup_Tutorial>());
}

// The first battle: the pegs once, then the two boost steps; the explanation never comes back.
TEST_P(TutorialTest, ThePinExplanationLeadsIntoTheBoostOnce) {
    GameScene* game = StartAccepted();
    ASSERT_TRUE(game);
    testing_support::BattleBot bot(*game->gameField, *game->pegManager);
    ASSERT_TRUE(bot.WaitReady(600));
    EXPECT_FALSE(Shown<Popup_Tuto_Pininfo>()) << "not before the next ball is readied";
    bot.Shoot({0.5f, -2.0f, 0});
    Popup_Tuto_Pininfo* pin = nullptr;
    ASSERT_TRUE(FramesUntil([&] { return (pin = Shown<Popup_Tuto_Pininfo>()) != nullptr; }, 60 * 60));
    EXPECT_EQ(engine::Prefs::GetInt("Tuto_Pin", 0), 99);
    EXPECT_FALSE(game->ingameUI->btnSpeed->gameObject()->activeInHierarchy());
    TapObject(pin->gameObject()->FindPath("Button_Touch"));
    EXPECT_TRUE(game->ingameUI->btnSpeed->gameObject()->activeInHierarchy());
    ASSERT_NO_FATAL_FAILURE(Follow(E_TUTORIAL::CLICK_BOOST));
    ASSERT_NO_FATAL_FAILURE(Follow(E_TUTORIAL::CLICK_POPUP_BOOST));
    Frames(30);
    EXPECT_TRUE(UserData::Instance().IsBoosterAds());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);
    EXPECT_FALSE(Shown<Popup_SpeedAds>());
    EXPECT_FALSE(Shown<Popup_Tutorial>());
    EXPECT_EQ(steps, 2);

    game = Relaunch();
    ASSERT_TRUE(game);
    Frames(600);
    EXPECT_FALSE(PopupManager::Instance()->FindPopup<Popup_Tuto_Pininfo>());
}

// A player who has levelled a skill already stops after equipping; the unlock waits behind level-up pages.
TEST_F(TutorialEdgeTest, EquipmentChainStopsAfterEquipForASkilledPlayerAndWaitsForLevelUps) {
    GameScene* game = StartInLobby();
    ASSERT_TRUE(game);
    UserData& user = UserData::Instance();
    user.SetExp(1);
    user.SkillData().SetSkillData_1_Count(1);
    ASSERT_TRUE(BottomUI::IsEquipLock());
    RewardDatas pages;
    ASSERT_TRUE(GameScenePopups::Get().ShowPopup_LevelUp(2, pages));
    user.EquipData().AddInven(101, 1, 1);
    Lobby::Find()->lobby_inven->CreateScrollItemList();  // as a granted reward redraws it
    Frames(30);
    EXPECT_FALSE(Shown<Popup_Unlock>()) << "queued behind the level-up page";
    ASSERT_TRUE(FramesUntil(
        [] {
            Popup_LevelUp* page = Shown<Popup_LevelUp>();
            if (page && page->isHide) TapObject(page->gameObject());
            return !page;
        },
        600));
    ASSERT_NO_FATAL_FAILURE(AnswerUnlock(E_UNLOCK::EQUIP));
    ASSERT_NO_FATAL_FAILURE(Follow(E_TUTORIAL::CLICK_MENU_INVEN));
    ASSERT_NO_FATAL_FAILURE(Follow(E_TUTORIAL::CLICK_INVEN_ITEM));
    ASSERT_NO_FATAL_FAILURE(Follow(E_TUTORIAL::CLICK_POPUP_EQUIP));
    Frames(120);
    EXPECT_FALSE(Shown<Popup_Tutorial>()) << "no skill steps for a player who has levelled a skill";
    EXPECT_FALSE(user.EquipData().GetEquipList().empty());
}

// Closing the pin explanation with the boost already bought for the run opens no step.
TEST_F(TutorialEdgeTest, PinCloseOpensNoStepWhenTheRunHasTheBoost) {
    GameScene* game = StartAccepted();
    ASSERT_TRUE(game);
    testing_support::BattleBot bot(*game->gameField, *game->pegManager);
    ASSERT_TRUE(bot.WaitReady(600));
    UserData::Instance().SetBoosterAds(true);
    PopupManager* pm = PopupManager::Instance();
    pm->ShowPopup_Tuto_Pininfo();
    ASSERT_TRUE(Shown<Popup_Tuto_Pininfo>());
    TapObject(Shown<Popup_Tuto_Pininfo>()->gameObject()->FindPath("Button_Touch"));
    Frames(10);
    EXPECT_FALSE(pm->FindPopup<Popup_Tuto_Pininfo>());
    EXPECT_FALSE(pm->FindPopup<Popup_Tutorial>()) << "the run has the boost already";
}

INSTANTIATE_TEST_SUITE_P(Taps, TutorialTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return std::string(p.param ? "Rough" : "AsAsked");
                         });

}  // namespace
