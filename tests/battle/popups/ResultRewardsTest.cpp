/*
 * Reads the reward cells of the clear and failed popups as a player would see them, and checks the
 * cell widget alone. The popup tests set gold and experience on the run, show the popup, collect
 * its cells with Cells() and turn them into plain text with Read(). Gold comes first and
 * experience second; ExpectScrolls() treats the rest as scrolls. The widget tests create a cell
 * from its template and redraw it in place, so leftovers from an earlier reward would show.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BattlePopupFixture.h"
#include "battle/popups/Popup_Clear.h"
#include "battle/popups/Popup_Failed.h"
#include "core/PopupManager.h"
#include "core/RewardData.h"
#include "data/TableManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "profile/Item_Reward.h"
#include "profile/UserData.h"

namespace {

// What a player reads off one reward cell.
struct Cell {
    std::string icon, frame, value;
    bool special = false;
    std::string badge;  // the digit; empty when the badge is hidden
};

// A missing image or sprite gives an empty name, so a broken cell fails a comparison instead of
// crashing the test.
std::string SpriteName(const engine::Ref<engine::Image>& img) {
    return img && img->sprite ? img->sprite->name : "";
}

// Reads only what is visible: the badge text is taken only when its object is active, so an old
// digit in a hidden badge does not count.
Cell Read(const Item_Reward& item) {
    Cell c{SpriteName(item.spIcon), SpriteName(item.spBG), item.lbValue ? item.lbValue->text() : ""};
    c.special = item.objGradeS && item.objGradeS->activeSelf();
    if (item.objGradeUPInfo && item.objGradeUPInfo->activeSelf() && item.lbGradeUp)
        c.badge = item.lbGradeUp->text();
    return c;
}

class ResultRewardsTest : public BattlePopupFixture {
  protected:
    UserStageData& Run() { return UserData::Instance().StageData(); }

    // The reward cells of an open result popup, in their order on the screen, once they have popped in (the
    // last of six cells starts at 1 s).
    template <class P>
    std::vector<Item_Reward*> Cells() {
        Frames(90);
        // ASSERT cannot be used in a function that returns a value. A missing popup is reported
        // here and gives an empty list, and the callers stop at their own size check.
        P* popup = pm->FindPopup<P>();
        EXPECT_TRUE(popup);
        std::vector<Item_Reward*> cells;
        if (!popup || !popup->scroll) return cells;
        engine::GameObject* content = popup->scroll->content.Get();
        for (int i = 0; content && i < content->childCount(); ++i) {
            engine::GameObject* child = content->GetChild(i);
            Item_Reward* item = child->GetComponent<Item_Reward>();
            EXPECT_TRUE(item) << child->name() << " is not a reward cell";
            EXPECT_FLOAT_EQ(child->transform().localScale().x, 1) << "every cell has popped in";
            if (item) cells.push_back(item);
        }
        return cells;
    }

    // Scroll cells come after gold and experience: one per kind, amounts adding up to the chapter's draws.
    static void ExpectScrolls(const std::vector<Item_Reward*>& cells, int draws) {
        // Callers must have checked for at least two cells, since size() - 2 is unsigned and would
        // wrap. For cells "x 2" and "x 3" of different icons, the total is 5 and there are two
        // kinds for two cells.
        std::set<std::string> kinds;
        int total = 0;
        for (size_t i = 2; i < cells.size(); ++i) {
            const Cell c = Read(*cells[i]);
            // rfind with position 0 matches only at the start, so this is a prefix test.
            EXPECT_EQ(c.icon.rfind("Icon_Scroll_", 0), 0u) << c.icon;
            EXPECT_EQ(c.frame, "ItemFrame_equip");
            ASSERT_EQ(c.value.rfind("x ", 0), 0u) << c.value;
            // Skips the two characters "x " and reads the number: "x 3" gives 3.
            total += std::stoi(c.value.substr(2));
            kinds.insert(c.icon);
        }
        EXPECT_EQ(total, draws);
        EXPECT_EQ(kinds.size(), cells.size() - 2) << "equal kinds share one cell";
    }
};

TEST_F(ResultRewardsTest, ClearShowsGoldExperienceAndScrollsAsRewardCells) {
    const auto* chapter = TableManager::Data_Chapter.GetInfo(1);
    ASSERT_TRUE(chapter);
    // Worked out before the popup is shown, because the clear can raise the highest chapter and
    // the first-clear amount would then no longer be chosen.
    const int exp = 30 + (UserData::Instance().GetMaxChapter() < 1 ? chapter->GetClearExp_First()
                                                                   : chapter->GetClearExp());
    Run().SetStageGold(125000);
    Run().SetStageExp(30);
    pm->ShowPopup_Clear();
    const std::vector<Item_Reward*> cells = Cells<Popup_Clear>();
    ASSERT_GE(cells.size(), 2u);
    const Cell gold = Read(*cells[0]), xp = Read(*cells[1]);
    EXPECT_EQ(gold.icon, "Icon_Coin");
    EXPECT_EQ(gold.frame, "ItemFrame_equip");
    EXPECT_EQ(gold.value, "x 125K") << "gold is shortened";
    EXPECT_EQ(xp.icon, "Icon_Exp");
    EXPECT_EQ(xp.value, "x " + std::to_string(exp));
    ExpectScrolls(cells, chapter->GetScrollCount());
}

// A failed run adds the chapter's normal clear experience, with no first-clear case: 5 from the
// stage plus GetClearExp(). The chapter is the run's own one.
TEST_F(ResultRewardsTest, FailedShowsTheSameCellsBeforeGranting) {
    const auto* chapter = TableManager::Data_Chapter.GetInfo(Run().GetChapter());
    ASSERT_TRUE(chapter);
    Run().SetStageGold(99999);
    Run().SetStageExp(5);
    pm->ShowPopup_Failed();
    const std::vector<Item_Reward*> cells = Cells<Popup_Failed>();
    ASSERT_GE(cells.size(), 2u);
    EXPECT_EQ(Read(*cells[0]).value, "x 99,999") << "below the short form, gold is grouped";
    EXPECT_EQ(Read(*cells[1]).value, "x " + std::to_string(5 + chapter->GetClearExp()));
    ExpectScrolls(cells, chapter->GetScrollCount());
}

TEST_F(ResultRewardsTest, RewardCellDrawsEveryKindOfReward) {
    struct Case {
        RewardData reward;
        Cell shown;
    };
    // Each row pairs a reward with the cell it must draw; rows that leave out the last two values
    // expect no special mark and no badge. For equip 101, grade 4 gives frame G4 without a badge,
    // 5 keeps G4 with badge 1, 7 moves to G5, and 10 keeps G5 with badge 3. Gold is grouped as
    // 12,500 while gems stay 12500, and scroll index 2 uses icon 3.
    const std::vector<Case> cases = {
        {{E_REWARD::EQUIP, 10001, BigInt(1), 9}, {"equip_10001", "ItemFrame_G5", "x 1", true, "2"}},
        {{E_REWARD::EQUIP, 101, BigInt(1), 4}, {"equip_101", "ItemFrame_G4", "x 1", false, ""}},
        {{E_REWARD::EQUIP, 101, BigInt(1), 5}, {"equip_101", "ItemFrame_G4", "x 1", false, "1"}},
        {{E_REWARD::EQUIP, 101, BigInt(1), 7}, {"equip_101", "ItemFrame_G5", "x 1", false, ""}},
        {{E_REWARD::EQUIP, 101, BigInt(1), 10}, {"equip_101", "ItemFrame_G5", "x 1", false, "3"}},
        {{E_REWARD::EQUIP, 99, BigInt(2), 11}, {"icon_randomequip_picto", "ItemFrame_G6", "x 2", false, ""}},
        {{E_REWARD::GOODS, 1, BigInt(12500), 1}, {"Icon_Coin", "ItemFrame_equip", "x 12,500"}},
        {{E_REWARD::GOODS, 0, BigInt(12500), 1}, {"Icon_Gem", "ItemFrame_equip", "x 12500"}},
        {{E_REWARD::GOODS, 4, BigInt(3), 1}, {"Icon_Gold_Key", "ItemFrame_equip", "x 3"}},
        {{E_REWARD::EXP, 0, BigInt(150000), 1}, {"Icon_Exp", "ItemFrame_equip", "x 150K"}},
        {{E_REWARD::SCROLL, 2, BigInt(3), 1}, {"Icon_Scroll_3", "ItemFrame_equip", "x 3"}},
        // Past 32 bits the amount is still the whole amount.
        {{E_REWARD::GOODS, 1, BigInt(5'000'000'000), 1}, {"Icon_Coin", "ItemFrame_equip", "x 5B"}},
        {{E_REWARD::GOODS, 0, BigInt(3'000'000'000), 1}, {"Icon_Gem", "ItemFrame_equip", "x 3000000000"}},
    };
    engine::GameObject* go =
        engine::Templates::Instantiate("Prefabs/Popup/Item_Reward", Find("Canvas_Popup"));
    ASSERT_TRUE(go);
    Item_Reward* item = go->GetComponent<Item_Reward>();
    ASSERT_TRUE(item);
    // One cell redrawn case after case: nothing of an earlier reward stays behind.
    for (const Case& c : cases) {
        item->SetInfo(c.reward);
        const Cell shown = Read(*item);
        const std::string which = std::to_string(c.reward.GetType()) + "/" +
                                  std::to_string(c.reward.GetIdx()) + " grade " +
                                  std::to_string(c.reward.GetGrade());
        EXPECT_EQ(shown.icon, c.shown.icon) << which;
        EXPECT_EQ(shown.frame, c.shown.frame) << which;
        EXPECT_EQ(shown.value, c.shown.value) << which;
        EXPECT_EQ(shown.special, c.shown.special) << which;
        EXPECT_EQ(shown.badge, c.shown.badge) << which;
        // Equipment icons are drawn at 0.8. The equipment rows come first, so the later rows also
        // prove that the scale goes back to 1.
        const float scale = c.reward.GetTypeEnum() == E_REWARD::EQUIP ? 0.8f : 1.0f;
        EXPECT_FLOAT_EQ(item->spIcon->transform().localScale().x, scale) << which;
    }
    // The overload with separate values must format alike; the short form keeps a decimal when
    // needed, so 120500 reads 120.5K.
    item->SetInfo(E_REWARD::GOODS, 1, 120500, 1);
    EXPECT_EQ(item->lbValue->text(), "x 120.5K");
}

TEST_F(ResultRewardsTest, RewardCellGreysAndRunsItsTapCallback) {
    engine::GameObject* go =
        engine::Templates::Instantiate("Prefabs/Popup/Item_Reward", Find("Canvas_Popup"));
    ASSERT_TRUE(go);
    Item_Reward* item = go->GetComponent<Item_Reward>();
    ASSERT_TRUE(item);
    item->SetInfo(E_REWARD::SCROLL, 0, 1, 1);
    Frames(2);
    // The base class is named because the fixture's own Tap, which takes a path, hides the one
    // that takes an object.
    testing_support::GameSceneTest::Tap(go);  // no callback: the tap does nothing
    int taps = 0;
    item->SetTouchCB([&taps] { ++taps; });
    testing_support::GameSceneTest::Tap(go);
    // One, not two: the tap made before the callback was set is not replayed.
    EXPECT_EQ(taps, 1);

    item->SetGrayScale(true);
    EXPECT_TRUE(item->spBG->greyscale);
    EXPECT_TRUE(item->spIcon->greyscale);
    item->SetGrayScale(false);
    EXPECT_FALSE(item->spBG->greyscale || item->spIcon->greyscale);
}

}  // namespace
