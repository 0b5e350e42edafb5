/*
 * Drives the reward and level-up popups inside the real game scene and checks when they may close,
 * in what order they appear and what flies to the top bar. The fixture binds the profile's popup
 * events, so experience added to the user data can open level-up popups through the same queue as
 * rewards. A fake top bar, installed only by the tests that need it, logs which icon positions are
 * asked for and counts redraws. Timing is given in frames, about 60 to a second, so the frame
 * counts decide whether a tap lands inside or after a popup's guarded time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Format.h"
#include "core/LocalizationManager.h"
#include "core/TopBarTarget.h"
#include "data/TableManager.h"
#include "engine/ui/Text.h"
#include "popups/Popup_LevelUp.h"
#include "popups/Popup_Reward.h"
#include "popups/ProfilePopupEvents.h"
#include "profile/Item_Reward.h"
#include "profile/ProfileServices.h"
#include "support/GameSceneFixture.h"

namespace {

// Records what the reward popup asks of the top bar, in order.
class FakeTopBar final : public TopBarTarget {
  public:
    engine::Vec2 GetGoodsIconPos(E_GOODS type) override {
        // Every kind other than gold and gem is logged as "energy", so a key that flew by mistake
        // would still leave an entry.
        asked.push_back(type == E_GOODS::GOLD ? "gold" : type == E_GOODS::GEM ? "gem" : "energy");
        return {2, 6};
    }
    engine::Vec2 GetExpIconPos() override {
        asked.push_back("exp");
        return {-2, 6};
    }
    void RedrawGoods() override { ++redraws; }

    std::vector<std::string> asked;
    int redraws = 0;
};

RewardData Goods(E_GOODS g, int v) {
    return RewardData(E_REWARD::GOODS, static_cast<int>(g), BigInt(v), 1);
}

// The real game scene with the popups the profile opens bound, over its first battle.
class RewardPopups : public testing_support::GameSceneTest {
  protected:
    // The tutorial flag is written before the game starts, so it already holds when the first
    // battle opens.
    void SetUp() override {
        GameSceneTest::SetUp();
        engine::Prefs::SetInt("Tuto_Pin", 1);  // no pin tutorial over the first battle
        ASSERT_TRUE(StartAccepted());
        Frames(10);
        pm = PopupManager::Instance();
        ASSERT_TRUE(pm);
        ProfileServices::SetEvents(&events);
    }
    // Both services point at members of this fixture, so they are detached before it is destroyed.
    // Clearing the top bar also suits tests that never installed one.
    void TearDown() override {
        TopBarTarget::Install(nullptr);
        ProfileServices::SetEvents(nullptr);
        GameSceneTest::TearDown();
    }
    static void Back() {
        engine::Input::Instance().InjectKey(engine::Key::Back);
        Frames(2);
    }
    // Experience enough for exactly `levels` level-ups from level 1.
    static int ExpFor(int levels) {
        // Starts at 1, so the total is one more than the summed needs: ExpFor(3) is 1 plus the
        // needs of levels 1, 2 and 3, which leads to level 4. The table must have a row for each
        // of those levels, since the result of GetInfo is used unchecked.
        int exp = 1;
        for (int l = 1; l <= levels; ++l) exp += TableManager::Data_Level.GetInfo(l)->GetExp();
        return exp;
    }
    // Gives an empty text when no level-up popup is found, so a comparison fails cleanly instead
    // of crashing.
    std::string PageText() const {
        auto* up = pm->FindPopup<Popup_LevelUp>();
        return up && up->lbLevelDesc ? up->lbLevelDesc->text() : "";
    }
    static std::string Page(int level) {
        return Format::Apply(LocalizationManager::Instance().GetLocal("str_popup_lvup_desc"), level);
    }

    PopupManager* pm = nullptr;
    ProfilePopupEvents events;
    FakeTopBar bar;
};

TEST_F(RewardPopups, PopsInClosesOnlyByItsButtonAfterwardsAndFliesGoldFirst) {
    TopBarTarget::Install(&bar);
    // The records are deliberately out of flying order and hold gold twice. The scroll takes up a
    // cell but flies nothing.
    pm->ShowPopup_Reward(std::vector<RewardData>{
        RewardData(E_REWARD::EXP, 0, BigInt(30), 1), Goods(E_GOODS::GEM, 10), Goods(E_GOODS::ENERGY, 5),
        Goods(E_GOODS::GOLD, 100), Goods(E_GOODS::GOLD, 50), RewardData(E_REWARD::SCROLL, 2, BigInt(3), 1)});
    auto* reward = pm->FindPopup<Popup_Reward>();
    ASSERT_TRUE(reward && reward->gameObject()->activeSelf());
    ASSERT_EQ(reward->list.size(), 6u);
    EXPECT_TRUE(reward->isAni);
    EXPECT_FALSE(reward->lbText->gameObject()->activeSelf()) << "the hint waits for the pop-in";
    Frames(2);
    EXPECT_TRUE(reward->list[0]->gameObject()->activeSelf());
    EXPECT_GT(reward->list[0]->gameObject()->transform().localScale().x, 1.5f) << "cells pop in from large";
    EXPECT_FALSE(reward->list[5]->gameObject()->activeSelf()) << "one after another";

    TapPath("Popup_Reward/Button_Touch");
    Back();
    ASSERT_EQ(pm->FindPopup<Popup_Reward>(), reward) << "a close during the pop-in is ignored";

    // Six cells at 0.1 s each and a last 0.1 s take about 42 frames, so 60 are enough.
    Frames(60);
    EXPECT_FALSE(reward->isAni);
    EXPECT_TRUE(reward->lbText->gameObject()->activeSelf());
    for (auto& cell : reward->list) EXPECT_NEAR(cell->gameObject()->transform().localScale().x, 1, 1e-3);
    Back();
    ASSERT_EQ(pm->FindPopup<Popup_Reward>(), reward) << "the back key never closes it";
    EXPECT_TRUE(bar.asked.empty());

    TapPath("Popup_Reward/Button_Touch");
    EXPECT_FALSE(pm->FindPopup<Popup_Reward>());
    EXPECT_EQ(bar.asked, (std::vector<std::string>{"gold", "energy", "gem", "exp"}))
        << "one group per kind, two gold records make one group";
    Frames(120);
    // Gold, energy and gem count here; the experience icons fly too but ask for no goods redraw.
    EXPECT_EQ(bar.redraws, 3 * Popup_Reward::kIconsPerKind) << "every goods icon redraws as it lands";
}

TEST_F(RewardPopups, ListsWithoutGoodsOrExperienceFlyNothing) {
    TopBarTarget::Install(&bar);
    // An empty list must still give a popup that opens and closes. The keys are goods by type, yet
    // they have no icon to fly to.
    const std::vector<std::vector<RewardData>> lists = {
        {},
        {RewardData(E_REWARD::EQUIP, 101, BigInt(1), 2), RewardData(E_REWARD::SCROLL, 0, BigInt(4), 1),
         RewardData(E_REWARD::BOX, 101, BigInt(1), 1), Goods(E_GOODS::SILVER_KEY, 1),
         Goods(E_GOODS::GOLD_KEY, 2)},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.size());
        pm->ShowPopup_Reward(list);
        Frames(static_cast<int>(list.size()) * 6 + 8);  // 0.1 s a cell, then 0.1 s more
        auto* reward = pm->FindPopup<Popup_Reward>();
        ASSERT_TRUE(reward);
        EXPECT_FALSE(reward->isAni);
        TapPath("Popup_Reward/Button_Touch");
        EXPECT_FALSE(pm->FindPopup<Popup_Reward>());
        Frames(2);
    }
    EXPECT_TRUE(bar.asked.empty());
}

TEST_F(RewardPopups, WithoutATopBarClosingFliesNothingAndStillChecksLevels) {
    // The experience is granted here; the popup only displays it. Adding it opens no level-up by
    // itself, the check comes when the reward closes.
    UserData::Instance().AddExp(ExpFor(1));
    pm->ShowPopup_Reward(std::vector<RewardData>{RewardData(E_REWARD::EXP, 0, BigInt(ExpFor(1)), 1)});
    Frames(30);
    EXPECT_FALSE(pm->FindPopup<Popup_LevelUp>()) << "the level-up waits for the reward popup to close";
    TapPath("Popup_Reward/Button_Touch");
    auto* up = pm->FindPopup<Popup_LevelUp>();
    ASSERT_TRUE(up);
    EXPECT_TRUE(up->gameObject()->activeSelf());
    EXPECT_EQ(PageText(), Page(2));
}

TEST_F(RewardPopups, LevelsGainedAtOnceArePagesOfOnePopupInOrderEvenBehindAnotherPopup) {
    for (bool behind : {false, true}) {
        SCOPED_TRACE(behind ? "behind a queued reward" : "alone");
        // The first round ends at level 4, so level and experience are reset for the second to
        // gain the same three levels.
        UserData::Instance().SetLevel(1, true);
        UserData::Instance().SetExp(0);
        if (behind) pm->ShowPopup_Reward(std::vector<RewardData>{Goods(E_GOODS::GOLD, 10)});
        UserData::Instance().AddExp(ExpFor(3));
        UserData::Instance().CheckExpLevelUp();
        ASSERT_EQ(UserData::Instance().GetLevel(), 4);
        auto* up = pm->FindPopup<Popup_LevelUp>();
        ASSERT_TRUE(up);
        int listed = 0;
        // Walks the open popups, hidden ones included, because a level-up waiting behind the
        // reward is listed while inactive.
        for (PopupBase* p : pm->OpenPopups())
            listed += p->gameObject()->GetComponent<Popup_LevelUp>() != nullptr;
        EXPECT_EQ(listed, 1) << "one level-up popup";
        if (behind) {
            EXPECT_FALSE(up->gameObject()->activeSelf()) << "it waits its turn";
            Back();
            EXPECT_TRUE(pm->FindPopup<Popup_LevelUp>()) << "a waiting level-up ignores the back key";
            // The reward's single cell must finish popping in, about 12 frames, or the tap would
            // be ignored.
            Frames(20);
            TapPath("Popup_Reward/Button_Touch");
        }
        ASSERT_TRUE(up->gameObject()->activeSelf());
        std::vector<std::string> pages{PageText()};
        // Three levels make three pages, so two turns lead from page 2 to page 4.
        for (int page = 0; page < 2; ++page) {
            Frames(30);  // half a second: the page is guarded
            TapPath("Popup_LevelUp/Button_Touch");
            Back();
            EXPECT_EQ(PageText(), pages.back()) << "a close in a page's first second is ignored";
            // With the 30 frames before and the two in Back, this makes at least 72, past the 60
            // of the guarded second.
            Frames(40);
            TapPath("Popup_LevelUp/Button_Touch");
            pages.push_back(PageText());
        }
        EXPECT_EQ(pages, (std::vector<std::string>{Page(2), Page(3), Page(4)}));
        const size_t cells = up->list_Reward.size();
        EXPECT_EQ(cells, 2u) << "cells are reused from page to page";
        // The last page has its own guarded second. After it the back key does close a level-up,
        // unlike a reward.
        Frames(70);
        Back();
        EXPECT_FALSE(pm->FindPopup<Popup_LevelUp>()) << "closing the last page closes it";
        EXPECT_FALSE(pm->IsQueueBusy());
        Frames(2);
    }
}

TEST_F(RewardPopups, ASecondRewardGetsItsOwnPopupAndCloseAllEndsEvenAGuardedPage) {
    pm->ShowPopup_Reward(std::vector<RewardData>{Goods(E_GOODS::GOLD, 10)});
    Frames(20);
    auto* first = pm->FindPopup<Popup_Reward>();
    ASSERT_TRUE(first && !first->isAni);
    // Two records against the first popup's one, so the list sizes show which request each popup
    // holds.
    pm->ShowPopup_Reward(std::vector<RewardData>{Goods(E_GOODS::GEM, 5), Goods(E_GOODS::GEM, 6)});
    EXPECT_TRUE(first->gameObject()->activeSelf()) << "the popup on show is not hidden again";
    ASSERT_EQ(first->list.size(), 1u) << "nor refilled";
    TapPath("Popup_Reward/Button_Touch");
    auto* second = pm->FindPopup<Popup_Reward>();
    ASSERT_TRUE(second && second != first) << "the second request shows its own popup at its turn";
    EXPECT_TRUE(second->gameObject()->activeSelf());
    EXPECT_EQ(second->list.size(), 2u);

    RewardDatas none;
    pm->ShowPopup_LevelUp(2, none);
    pm->HideAllPopup();  // the level-up waits hidden and refuses its close
    EXPECT_TRUE(pm->OpenPopups().empty());
    EXPECT_FALSE(pm->IsQueueBusy());
    pm->ShowPopup_LevelUp(3, none);
    auto* up = pm->FindPopup<Popup_LevelUp>();
    ASSERT_TRUE(up && up->gameObject()->activeSelf()) << "the queue moves after close all";
    // No frame has run since the popup opened, so the page is surely still guarded.
    pm->HideAllPopup();  // inside the page's first second
    EXPECT_TRUE(pm->OpenPopups().empty());
}

}  // namespace
