/*
 * Plays the guided chain of unlock popups and tutorial steps the way a player would, once for each
 * look that AllLooks() yields, and checks the screens on the way. One helper waits for an unlock
 * popup, checks it and taps it away; the other does the same for a tutorial step by tapping its
 * lit hole. Each tap leads on to the next popup, so the calls have to follow the order in which
 * the game shows them. A popup that does not come within its frame limit ends the test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/PopupManager.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "popups/MetaPopups.h"
#include "popups/Popup_BoxOpen.h"
#include "popups/Popup_Tuto_Pininfo.h"
#include "popups/Popup_Tutorial.h"
#include "popups/Popup_Unlock.h"
#include "profile/UserData.h"
#include "support/BattleBot.h"
#include "support/ScreenCheck.h"

namespace {

using testing_support::ScreenCentre;
using testing_support::TapObject;
using E_TUTORIAL = Popup_Tutorial::E_TUTORIAL;
using E_UNLOCK = Popup_Unlock::E_UNLOCK;

// Every unlock once its lock has opened, and every step of the guided chain, as the player meets them.
class TutorialScreensTest : public testing_support::ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        MetaPopups::Install();  // the real unlocks and tutorials
        // Gives each run the same starting value, whatever an earlier run stored under this key.
        engine::Prefs::SetInt("Tuto_Pin", 0);
    }
    // A popup can be found while it is hidden, so it must also be active in the hierarchy. Null
    // therefore means either absent or hidden.
    template <class P>
    P* Shown() {
        P* p = pm->FindPopup<P>();
        return p && p->gameObject()->activeInHierarchy() ? p : nullptr;
    }
    void Unlock(E_UNLOCK type, const std::string& name) {
        Popup_Unlock* u = nullptr;
        // Each poll assigns u and tests it for null before reading it, so after success u is the
        // popup that matched. isAni must be false as well before the popup is checked and tapped.
        ASSERT_TRUE(FramesUntil([&] { return (u = Shown<Popup_Unlock>()) && u->unlockType == type && !u->isAni; },
                                900))
            << name;
        Check(name, "Popup_Unlock", {"BG", "Icon", "Text_Desc", "Text_Tap"}, 10);
        TapObject(u->gameObject()->FindPath("Button_Touch"));
    }
    void Step(E_TUTORIAL type, const std::string& name) {
        Popup_Tutorial* t = nullptr;
        ASSERT_TRUE(FramesUntil([&] { return (t = Shown<Popup_Tutorial>()) && t->tutoType == type; }, 900)) << name;
        // The lit area of a control at the screen's edge (the tabs, the HUD's speed button) may run past
        // the edge with its margin; its middle may not.
        const bool edge = type == E_TUTORIAL::CLICK_MENU_SHOP || type == E_TUTORIAL::CLICK_MENU_INVEN ||
                          type == E_TUTORIAL::CLICK_MENU_SKILL || type == E_TUTORIAL::CLICK_BOOST;
        if (edge) {
            const engine::Vec2 mid = ScreenCentre(t->gameObject()->FindPath("Mask/Hole"));
            EXPECT_TRUE(mid.x > 0 && mid.y > 0 && mid.x < GetParam().width && mid.y < GetParam().height) << name;
            Check(name, "Popup_Tutorial", {"Mask/HandPivot/Hand"});
        } else {
            Check(name, "Popup_Tutorial", {"Mask/Hole", "Mask/HandPivot/Hand"});
        }
        // The hole is looked up through t, so t must still be the popup on show when the tap is
        // made.
        ASSERT_EQ(Shown<Popup_Tutorial>(), t);
        TapObject(t->gameObject()->FindPath("Mask/Hole"));
    }
};

TEST_P(TutorialScreensTest, LobbyUnlocksAndSteps) {
    // A failed ASSERT inside a helper returns from that helper alone. Without this wrapper the
    // test would go on and tap at popups that did not come.
    ASSERT_NO_FATAL_FAILURE(StartInLobby());
    UserData& user = UserData::Instance();
    user.AddGoods(E_GOODS::SILVER_KEY, 5);
    user.AddGoods(E_GOODS::GOLD, 1'000'000);
    user.SetExp(1);
    game->SetIngameReward(0, 0, true);
    ASSERT_NO_FATAL_FAILURE(Unlock(E_UNLOCK::SHOP, "unlock_shop"));
    ASSERT_NO_FATAL_FAILURE(Unlock(E_UNLOCK::SKILL, "unlock_skill"));
    ASSERT_NO_FATAL_FAILURE(Step(E_TUTORIAL::CLICK_MENU_SHOP, "tuto_menu_shop"));
    ASSERT_NO_FATAL_FAILURE(Step(E_TUTORIAL::CLICK_SHOP_BOX_1, "tuto_shop_box"));
    // Every poll taps the box while it is showing. The wait ends once no box is shown and an
    // unlock popup exists; a missing box alone is not enough, as that is also the state before it
    // opens.
    ASSERT_TRUE(FramesUntil(
        [&] {
            Popup_BoxOpen* box = Shown<Popup_BoxOpen>();
            if (box) TapObject(box->gameObject());
            return !box && pm->FindPopup<Popup_Unlock>();
        },
        900));
    ASSERT_NO_FATAL_FAILURE(Unlock(E_UNLOCK::EQUIP, "unlock_equip"));
    ASSERT_NO_FATAL_FAILURE(Step(E_TUTORIAL::CLICK_MENU_INVEN, "tuto_menu_inven"));
    ASSERT_NO_FATAL_FAILURE(Step(E_TUTORIAL::CLICK_INVEN_ITEM, "tuto_inven_item"));
    ASSERT_NO_FATAL_FAILURE(Step(E_TUTORIAL::CLICK_POPUP_EQUIP, "tuto_popup_equip"));
    ASSERT_NO_FATAL_FAILURE(Step(E_TUTORIAL::CLICK_MENU_SKILL, "tuto_menu_skill"));
    ASSERT_NO_FATAL_FAILURE(Step(E_TUTORIAL::CLICK_SKILL, "tuto_skill"));
}

TEST_P(TutorialScreensTest, BattlePinsAndBoost) {
    ASSERT_NO_FATAL_FAILURE(StartInBattle());
    testing_support::BattleBot bot(*game->gameField, *game->pegManager);
    bot.Shoot({0.5f, -2.0f, 0});
    Popup_Tuto_Pininfo* pin = nullptr;
    // The limit here is 3600 frames, four times that of the other waits, because a whole shot is
    // played first.
    ASSERT_TRUE(FramesUntil([&] { return (pin = Shown<Popup_Tuto_Pininfo>()) != nullptr; }, 60 * 60));
    Check("tuto_pininfo", "Popup_Tuto_Pininfo", {"Panel"});
    TapObject(pin->gameObject()->FindPath("Button_Touch"));
    ASSERT_NO_FATAL_FAILURE(Step(E_TUTORIAL::CLICK_BOOST, "tuto_boost"));
    ASSERT_NO_FATAL_FAILURE(Step(E_TUTORIAL::CLICK_POPUP_BOOST, "tuto_popup_boost"));
}

INSTANTIATE_TEST_SUITE_P(Looks, TutorialScreensTest, ::testing::ValuesIn(testing_support::AllLooks()),
                         testing_support::LookName);

}  // namespace
