/*
 * Checks merging of equipment, one base with its materials and all at once, against the real
 * lobby, profile and upgrade table. Most tests write a prepared set of items into the profile,
 * rebuild the equipment tab, open the merge screen and call its handlers; the last one goes
 * through taps and also looks at what is committed to storage. The prepared items are kept in the
 * order of the test's own list, so the numbers in the case tables are positions in that list and
 * items are compared by identity, not by index or grade. The lobby has to be open before items are
 * prepared, and items must be prepared before the screen opens. After a merge the checks cover the
 * profile, the cells, the refund and the result popup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/GameScene.h"
#include "core/PopupManager.h"
#include "data/TableManager.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/Item_Equip.h"
#include "lobby/Lobby.h"
#include "lobby/Lobby_InvenInfo.h"
#include "popups/Popup_EquipMerge.h"
#include "popups/Popup_Equip_AllMerge.h"
#include "profile/UserData.h"
#include "support/FrameCommit.h"
#include "support/GameSceneFixture.h"
#include "support/RecordingStore.h"

namespace {

using testing_support::RecordingStore;

// One owned item: 101 to 104 are weapons, 201 gloves.
struct Own {
    // The brace lists follow this order: {101, 1, 5} is index 101 at grade 1 and level 5, and a
    // fourth value of true puts it in its slot.
    int idx, grade, level = 1;
    bool worn = false;
};

using Item = UserEquipData::Item;

using testing_support::FrameCommit;

// The real lobby with a prepared equipment record and the merge screen opened over it.
class EquipMergeTest : public testing_support::GameSceneTest {
  protected:
    // The ASSERTs leave this helper alone, so the tests call it inside ASSERT_NO_FATAL_FAILURE to
    // stop when the lobby isn't there.
    void OpenLobby() {
        ASSERT_TRUE(StartInLobby());
        pm = PopupManager::Instance();
        lobby = Lobby::Find();
        ASSERT_TRUE(pm && lobby && lobby->lobby_inven);
    }
    // Replaces the equipment with `items` (in inventory order; worn ones go to their slot).
    std::vector<Item> Prepare(const std::vector<Own>& owned) {
        UserEquipData& equip = UserData::Instance().EquipData();
        // The slots are emptied before the inventory, so anything that lands in the inventory when
        // taken off is removed by the next loop as well.
        for (int slot = 0; slot < 6; ++slot)
            if (equip.GetEquip(static_cast<E_EQUIP_ORDER>(slot)))
                equip.SetEquip(static_cast<E_EQUIP_ORDER>(slot), nullptr, true);
        // Walks a copy of the list, since each removal changes the list itself and would break the
        // iteration.
        for (const Item& i : std::vector<Item>(equip.GetInvenList())) equip.RemoveInvenItem(i, true);
        std::vector<Item> items;
        for (const Own& o : owned) {
            auto item = std::make_shared<EquipData>();
            // SetData takes the level before the grade, the reverse of the order in Own.
            item->SetData(o.idx, o.level, o.grade, false);
            // The slot of a worn item comes from the equipment table, so two worn items of one
            // slot would displace each other; the cases use at most one.
            if (o.worn)
                equip.SetEquip(static_cast<E_EQUIP_ORDER>(TableManager::Data_Equipment.GetInfo(o.idx)->GetEquipType()),
                               item, true);
            else
                equip.AddInven(item, true);
            // Worn and unworn items both go in here, which keeps positions equal to those in the
            // case table.
            items.push_back(item);
        }
        return items;
    }
    // Returns null if the screen didn't open. The tab is rebuilt from the new record before the
    // screen is shown, so no tile refers to an item removed by Prepare.
    Popup_EquipMerge* Open(const std::vector<Own>& owned) {
        items = Prepare(owned);
        lobby->lobby_inven->SetInfo();
        pm->ShowPopup_EquipMerge();
        Frames(2);
        return pm->FindPopup<Popup_EquipMerge>();
    }
    // Finds the cell by the item it shows, because several copies can share index, grade and
    // level. Null means that no cell shows it, which the tests use to check that consumed items
    // are gone.
    Item_Equip* Cell(Popup_EquipMerge& screen, const Item& item) const {
        for (const auto& c : screen.list)
            if (c && c->GetData() == item) return c.Get();
        return nullptr;
    }
    // Whether the profile still holds the item, worn or not.
    static bool Owned(const Item& item) {
        // Compares shared pointers, so an equal copy doesn't count as the same item.
        UserEquipData& equip = UserData::Instance().EquipData();
        const auto& inv = equip.GetInvenList();
        const auto worn = equip.GetEquipList();
        return std::find(inv.begin(), inv.end(), item) != inv.end() ||
               std::find(worn.begin(), worn.end(), item) != worn.end();
    }
    static int64_t Gold() { return UserData::Instance().GetGoods(E_GOODS::GOLD); }
    static int Scrolls(int kind) { return UserData::Instance().EquipData().GetScroll(kind); }
    // What levelling a weapon from 1 to `level` cost, read from the upgrade table.
    static std::pair<int, int> WeaponCost(int level) {
        // Adds the rows from 1 up to the one below `level`: level 1 gives 0 and 0, level 3 gives
        // rows 1 and 2. The rows are used without a null check, so the level has to lie within the
        // table's weapon curve.
        int gold = 0, scrolls = 0;
        for (int l = 1; l < level; ++l) {
            const auto* row = TableManager::Data_EquipUp.GetInfo(0, l);
            gold += row->GetPrice();
            scrolls += row->GetPriceScroll();
        }
        return {gold, scrolls};
    }
    static void Back() {
        engine::Input::Instance().InjectKey(engine::Key::Back);
        Frames(2);
    }

    PopupManager* pm = nullptr;
    Lobby* lobby = nullptr;
    std::vector<Item> items;
};

// Has the same value as kNone, but the two don't meet: this one is used in the list of taps, kNone
// in the columns for placed and worn items.
constexpr int kSlot1 = -1;  // a tap on material slot 1
constexpr int kNone = -1;

TEST_F(EquipMergeTest, MergeRulesByGradeOutcomesAndRefunds) {
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    // One full round of preparing, tapping and merging. Unlike a running total, each case starts
    // from its own items.
    struct Case {
        const char* name;
        std::vector<Own> owned;
        std::vector<int> taps;  // items[0] is the base; then items tapped (kSlot1: the first slot)
        int placed1, placed2;   // items in the two slots after the taps
        int gradeAfter;
        std::vector<int> consumed;
        int wornAfter;  // the item in the base's slot after the merge, kNone for empty
        // A level of 1 or 0 both refund nothing; 0 is used where there is no second material.
        int refundLevels[2];  // levels of the consumed materials, for the refund
    };
    // In the first case item 1 has another index and item 2 another grade, so both taps are
    // refused and items 3 and 4 fill the slots. In the seventh, item 1 is placed and given back
    // through the slot, so items 2 and 3 are consumed and item 1 stays owned.
    const std::vector<Case> cases = {
        {"grade 2 takes only its own index at grade 2",
         {{101, 2}, {102, 2}, {101, 3}, {101, 2}, {101, 2}}, {1, 2, 3, 4}, 3, 4, 3, {3, 4}, kNone, {1, 1}},
        {"grade 4 takes one grade 4 of its slot, any index; a second is ignored",
         {{101, 4}, {201, 4}, {103, 4}, {104, 4}}, {1, 2, 3}, 2, kNone, 5, {2}, kNone, {1, 0}},
        {"grade 5 takes two grade 4 of its slot",
         {{101, 5}, {102, 4}, {101, 5}, {104, 4}}, {2, 1, 3}, 1, 3, 6, {1, 3}, kNone, {1, 1}},
        {"grade 6 takes two grade 6 of its index",
         {{101, 6}, {101, 6}, {102, 6}, {101, 6}}, {1, 2, 3}, 1, 3, 7, {1, 3}, kNone, {1, 1}},
        {"a worn material leaves its slot empty",
         {{101, 1}, {101, 1, 1, true}, {101, 1}}, {1, 2}, 1, 2, 2, {1, 2}, kNone, {1, 1}},
        {"a worn base keeps its slot",
         {{101, 1, 1, true}, {101, 1}, {101, 1}}, {1, 2}, 1, 2, 2, {1, 2}, 0, {1, 1}},
        {"a slot tap gives the material back",
         {{101, 1}, {101, 1}, {101, 1}, {101, 1}}, {1, kSlot1, 2, 3}, 2, 3, 2, {2, 3}, kNone, {1, 1}},
        {"a level-3 material refunds the rows of levels 1 and 2",
         {{101, 1, 5}, {101, 1, 3}, {101, 1, 1}}, {1, 2}, 1, 2, 2, {1, 2}, kNone, {3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Popup_EquipMerge* screen = Open(c.owned);
        ASSERT_TRUE(screen);
        Item_Equip* base = Cell(*screen, items[0]);
        ASSERT_TRUE(base);
        // The first cell selected becomes the base; the later ones are offered as materials and
        // may be refused.
        screen->SelectItem(base);
        for (const int t : c.taps) {
            if (t == kSlot1)
                screen->equipNeed_1->OnClick_Equip();
            else
                screen->SelectItem(Cell(*screen, items[t]));
        }
        // The slots hold cells of the list, not items, so the expected items are turned into their
        // cells first.
        EXPECT_EQ(screen->need1Item.Get(), c.placed1 == kNone ? nullptr : Cell(*screen, items[c.placed1]));
        EXPECT_EQ(screen->need2Item.Get(), c.placed2 == kNone ? nullptr : Cell(*screen, items[c.placed2]));
        EXPECT_TRUE(screen->btnMerge->interactable());
        // Read after the taps and right before the merge, so the difference below is the refund of
        // the merge alone.
        const int64_t gold = Gold();
        const int scrolls = Scrolls(0);
        screen->OnClick_Merge();
        EXPECT_EQ(items[0]->GetGrade(), c.gradeAfter);
        // Starts at 1 because the base is item 0; it is checked apart, by its grade and its raised
        // cell.
        for (size_t i = 1; i < items.size(); ++i) {
            const bool consumed = std::count(c.consumed.begin(), c.consumed.end(), static_cast<int>(i)) > 0;
            EXPECT_EQ(Owned(items[i]), !consumed) << "item " << i;
            EXPECT_EQ(Cell(*screen, items[i]) != nullptr, !consumed) << "item " << i << "'s cell";
        }
        // A worn material that is consumed leaves null in the slot, while a worn base is still
        // there as the same object with a higher grade.
        EXPECT_EQ(UserData::Instance().EquipData().GetEquip(E_EQUIP_ORDER::WEAPON),
                  c.wornAfter == kNone ? nullptr : items[c.wornAfter]);
        // In the last case the levels are 3 and 1, so rows 1 and 2 come back for the first
        // material and nothing for the second. The base is level 5, but its own cost is not
        // refunded.
        const auto [g1, s1] = WeaponCost(c.refundLevels[0]);
        const auto [g2, s2] = WeaponCost(c.refundLevels[1]);
        EXPECT_EQ(Gold() - gold, g1 + g2) << "levelling gold comes back";
        EXPECT_EQ(Scrolls(0) - scrolls, s1 + s2) << "as weapon scrolls";
        EXPECT_FALSE(screen->selectItem) << "the screen returns to no base";
        EXPECT_FALSE(screen->need1Item || screen->need2Item);
        // The cell of a grade 7 item still exists but is switched off, so it is looked up first
        // and its active flag is checked after.
        Item_Equip* raised = Cell(*screen, items[0]);
        ASSERT_TRUE(raised);
        EXPECT_EQ(raised->gameObject()->activeSelf(), c.gradeAfter <= 6) << "grade 7 is no longer listed";
        auto* result = pm->FindPopup<Popup_Equip_AllMerge>();
        ASSERT_TRUE(result);
        ASSERT_EQ(result->list.size(), 1u);
        EXPECT_EQ(result->list[0]->GetData(), items[0]) << "the result shows the base";
        // Closes the result and the merge screen, so the next case opens a new one on its own
        // items.
        pm->HideAllPopup();
        Frames(2);
    }
}

TEST_F(EquipMergeTest, MaterialsGivenUpAreNeverConsumed) {
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    Popup_EquipMerge* screen = Open({{101, 1}, {101, 1}, {101, 1}, {101, 1}, {101, 1}});
    ASSERT_TRUE(screen);
    // Taps by position in `items`. The first tap sets the base, and tapping the base again gives
    // it up.
    auto tap = [&](int i) { screen->SelectItem(Cell(*screen, items[i])); };
    tap(0);
    tap(1);
    tap(2);
    tap(0);  // the base given up with both materials placed
    EXPECT_FALSE(screen->need1Item || screen->need2Item);
    EXPECT_FALSE(Cell(*screen, items[1])->IsSelect());
    // Item 3 is the new base. Item 1 goes in and out again and item 4 takes its place, which
    // leaves one slot open.
    tap(3);
    tap(1);
    tap(1);  // placed and taken back
    tap(4);
    EXPECT_FALSE(screen->btnMerge->interactable()) << "one material of two";
    // Calls the handler directly although the button is disabled, so the handler itself must
    // refuse an incomplete merge.
    screen->OnClick_Merge();
    EXPECT_EQ(items[3]->GetGrade(), 1) << "no merge with one material";
    // Item 2 completes the pair with item 4. It was placed once before and given up with the old
    // base, so it must be free to be used again.
    tap(2);
    screen->OnClick_Merge();
    EXPECT_EQ(items[3]->GetGrade(), 2);
    // Item 0 was a base and item 1 was placed twice; neither may be consumed through a leftover
    // reference.
    EXPECT_TRUE(Owned(items[0]) && Owned(items[1])) << "given up, kept";
    EXPECT_FALSE(Owned(items[4]) || Owned(items[2]));
    EXPECT_EQ(items[0]->GetGrade(), 1);
}

TEST_F(EquipMergeTest, MergeAllCascadesUpToGradeFourAndKeepsTheWornCopy) {
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    // `kept` and `grades` run in parallel: the grade at a position belongs to the item at the same
    // position in `kept`.
    struct Case {
        const char* name;
        std::vector<Own> owned;
        std::vector<int> kept;  // items still owned afterwards
        std::vector<int> grades;  // their grades
        // Counts the items shown at the end, not the merges: nine copies take four merges and give
        // one result.
        size_t results;
        int worn;  // the worn weapon afterwards (kNone: empty)
    };
    const std::vector<Own> nine(9, Own{101, 1});
    // Nine grade 1 copies become three of grade 2 and then one of grade 3. In the fifth case the
    // worn copy is raised to 2 and joins five spares; the six make two of grade 3, and the worn
    // copy has to be one of them instead of being used up as a material.
    const std::vector<Case> cases = {
        {"nine copies make one grade 3", nine, {0}, {3}, 1, kNone},
        {"four copies leave the fourth", {{101, 1}, {101, 1}, {101, 1}, {101, 1}}, {0, 3}, {2, 1}, 1, kNone},
        {"grade 3 stops at 4; grade 4 pairs are left alone",
         {{101, 3}, {101, 3}, {101, 3}, {102, 4}, {103, 4}}, {0, 3, 4}, {4, 4, 4}, 1, kNone},
        {"the worn copy is the base",
         {{101, 1}, {101, 1}, {101, 1, 1, true}, {101, 1}}, {2, 3}, {2, 1}, 1, 2},
        // Raised in the first pass, the worn copy sits behind the grade-2 spares in the list.
        {"a raised worn copy is the base again in the next pass",
         {{101, 2}, {101, 2}, {101, 2}, {101, 2}, {101, 2}, {101, 1, 1, true}, {101, 1}, {101, 1}}, {2, 5}, {3, 3}, 2,
         5},
        {"the higher level is the base", {{101, 1, 1}, {101, 1, 5}, {101, 1, 2}}, {1}, {2}, 1, kNone},
        {"two kinds in one go", {{101, 1}, {201, 2}, {101, 1}, {201, 2}, {101, 1}, {201, 2}}, {0, 1}, {2, 3}, 2,
         kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Popup_EquipMerge* screen = Open(c.owned);
        ASSERT_TRUE(screen);
        ASSERT_TRUE(screen->btnMerge_All->interactable());
        // Added up before the merge, from the levels the items have now. The weapon rows serve for
        // the gloves too, because the gloves in these cases are level 1 and cost nothing.
        int levelled = 0;  // gold spent on the consumed ones
        for (size_t i = 0; i < items.size(); ++i)
            if (std::count(c.kept.begin(), c.kept.end(), static_cast<int>(i)) == 0)
                levelled += WeaponCost(items[i]->GetLevel()).first;
        const int64_t gold = Gold();
        screen->OnClick_AllMerge();
        for (size_t i = 0; i < items.size(); ++i) {
            // The position found in `kept` also picks the expected grade; not found means the item
            // must be gone from the profile.
            const auto k = std::find(c.kept.begin(), c.kept.end(), static_cast<int>(i));
            EXPECT_EQ(Owned(items[i]), k != c.kept.end()) << "item " << i;
            if (k != c.kept.end()) {
                EXPECT_EQ(items[i]->GetGrade(), c.grades[k - c.kept.begin()]) << "item " << i;
            }
        }
        EXPECT_EQ(UserData::Instance().EquipData().GetEquip(E_EQUIP_ORDER::WEAPON),
                  c.worn == kNone ? nullptr : items[c.worn]);
        // For levels 1, 5 and 2 the level 5 item is the base, so the refund is the gold of row 1,
        // paid for the level 2 copy.
        EXPECT_EQ(Gold() - gold, levelled);
        auto* result = pm->FindPopup<Popup_Equip_AllMerge>();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->list.size(), c.results);
        // Compares neighbours, so a single result passes without a comparison.
        for (size_t i = 1; i < result->list.size(); ++i)
            EXPECT_GE(result->list[i - 1]->GetGrade(), result->list[i]->GetGrade()) << "higher grades first";
        EXPECT_FALSE(screen->btnMerge_All->interactable()) << "nothing left to merge";
        pm->HideAllPopup();
        Frames(2);
    }

    // Two of grade 1 are one short of a triple, and three of grade 7 are past what merging all
    // handles, so the button must stay disabled.
    Popup_EquipMerge* screen = Open({{101, 1}, {101, 1}, {101, 4}, {101, 7}, {101, 7}, {101, 7}});
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->btnMerge_All->interactable()) << "no triple of grade 3 or below";
    EXPECT_FALSE(Cell(*screen, items[3])->gameObject()->activeSelf()) << "grade 7 is not listed";
    EXPECT_TRUE(Cell(*screen, items[2])->gameObject()->activeSelf());
}

TEST_F(EquipMergeTest, BackKeyFinishesTheRevealThenCloses) {
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    std::vector<Own> owned;  // fifteen results: more rows than the list shows at once
    // Five slots with three indexes and three copies each: 45 items, which merge into 15 results.
    for (const int slot : {100, 200, 300, 400, 500})
        for (int idx = slot + 1; idx <= slot + 3; ++idx)
            for (int i = 0; i < 3; ++i) owned.push_back({idx, 1});
    Popup_EquipMerge* screen = Open(owned);
    ASSERT_TRUE(screen);
    screen->OnClick_AllMerge();
    auto* result = pm->FindPopup<Popup_Equip_AllMerge>();
    ASSERT_TRUE(result);
    ASSERT_EQ(result->list.size(), 15u);
    // The reveal must still be running here, or the back key below would close the popup at once.
    EXPECT_TRUE(result->isAni);
    Back();
    EXPECT_FALSE(result->isAni);
    EXPECT_EQ(pm->FindPopup<Popup_Equip_AllMerge>(), result) << "the first back key only finishes the reveal";
    // Finishing early has to set the cells and the close button to their final scale in the same
    // step, not leave them partly grown.
    for (const auto& cell : result->list) EXPECT_FLOAT_EQ(cell->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(result->btnClose->transform().localScale().x, Popup_Equip_AllMerge::kCloseScale);
    // Rows lie at negative y below the top, so the absolute value is the depth of the last one.
    const float lastY = std::abs(result->list.back()->transform().anchoredPosition().y);
    // Makes sure that scrolling is needed at all; otherwise the position check below would prove
    // nothing.
    EXPECT_GT(lastY, Popup_Equip_AllMerge::kVisibleDepth);
    EXPECT_FLOAT_EQ(result->scroll->content->transform().anchoredPosition().y,
                    lastY - Popup_Equip_AllMerge::kVisibleDepth)
        << "the list shows the last result";
    // Runs on for a while, because a tween that was still alive would change the scale again in
    // these frames.
    Frames(30);
    for (const auto& cell : result->list) EXPECT_FLOAT_EQ(cell->transform().localScale().x, 1.0f) << "no tween left";
    Back();
    Frames(2);
    EXPECT_FALSE(pm->FindPopup<Popup_Equip_AllMerge>()) << "the second closes it";
    // The back key acts on the popup on top, so the screen below must survive both presses.
    EXPECT_TRUE(pm->FindPopup<Popup_EquipMerge>()) << "the merge screen stays";
}

// The real lobby driven by taps: the equipment tab, its merge button, the cells and the buttons. Each merge
// lands in the profile in one frame's commit.
TEST_F(EquipMergeTest, TapsMergeThreeIntoTheNextGradeThenMergeAll) {
    // Installed before the lobby starts, so the game's writes go through the recorder from the
    // start.
    RecordingStore* rec = RecordingStore::Install();
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    FrameCommit commit;
    engine::Runtime::AddSystem(&commit);
    // Takes the system out of the engine however the test ends, including an ASSERT that returns
    // early. It is declared after `commit`, so it is destroyed first and the engine isn't left
    // with a pointer to a dead local.
    struct Detach {
        FrameCommit* c;
        ~Detach() { engine::Runtime::RemoveSystem(c); }
    } detach{&commit};
    // The one merge write among the commits since `from`; its keys.
    auto mergeCommit = [rec](size_t from) {
        // Other records may be committed in the same stretch, so only commits that hold the
        // equipment record are counted. With none found an empty set is returned, and the caller's
        // check fails without a crash.
        std::vector<std::set<std::string>> equip;
        for (size_t i = from; i < rec->commits.size(); ++i)
            if (rec->commits[i].count("Save_EquipData")) equip.push_back(rec->commits[i]);
        EXPECT_EQ(equip.size(), 1u) << "the merge is written in one commit";
        return equip.empty() ? std::set<std::string>{} : equip[0];
    };
    const std::string kMerge = "Canvas/Lobby/Panels/Panel_Equip/Scroll/Content/Top/Btn_Merge";

    // The level 3 copy is tapped first and becomes the base; the materials are level 1 and level
    // 2, so the refund is row 1 alone, which is WeaponCost(2).
    items = Prepare({{101, 1, 3}, {101, 1, 1}, {101, 1, 2}});
    Frames(2);
    TapPath("Canvas/Lobby/BottomBar/Btn_Equip");
    Frames(20);
    TapPath(kMerge);
    auto* screen = pm->FindPopup<Popup_EquipMerge>();
    ASSERT_TRUE(screen);
    // The order of taps matters: first the base, then the two materials that fill the slots.
    for (const Item& i : items) Tap(Cell(*screen, i)->gameObject());
    ASSERT_TRUE(screen->need1Item && screen->need2Item);
    const int64_t gold = Gold();
    // Taken right before the tap, so commits from opening the screens are left out.
    size_t from = rec->commits.size();
    Tap(screen->btnMerge->gameObject());
    EXPECT_TRUE(mergeCommit(from).count("Save_GoodsData")) << "the refund commits with the merge";
    EXPECT_EQ(Gold() - gold, WeaponCost(2).first);
    UserEquipData& equip = UserData::Instance().EquipData();
    ASSERT_EQ(equip.GetInvenList().size(), 1u);
    EXPECT_EQ(equip.GetInvenList()[0], items[0]);
    EXPECT_EQ(items[0]->GetGrade(), 2);
    ASSERT_TRUE(lobby->lobby_inven->GetInvenItem());
    EXPECT_EQ(lobby->lobby_inven->GetInvenItem()->GetGrade(), 2) << "the tab is rebuilt";
    ASSERT_TRUE(Find("Popup_Equip_AllMerge"));
    // Gives the result's reveal time to end before its close button is tapped.
    Frames(60);
    TapPath("Popup_Equip_AllMerge/Panel/Btn_Close");
    Frames(3);
    EXPECT_FALSE(pm->FindPopup<Popup_Equip_AllMerge>());
    TapPath("Popup_EquipMerge/Panel/Btn_Close");
    Frames(3);
    // The second half taps the lobby again, which needs the merge screen out of the way.
    ASSERT_FALSE(pm->FindPopup<Popup_EquipMerge>());

    // Nine gloves of grade 1 give one of grade 3, and three 301 of grade 2 give one of grade 3.
    // The worn weapon has no copies, so it has to come through unchanged.
    std::vector<Own> owned(9, Own{201, 1, 2});
    for (int i = 0; i < 3; ++i) owned.push_back({301, 2});
    owned.push_back({101, 2, 4, true});
    items = Prepare(owned);
    // Prepare changes the profile without telling the open tab, so the tab is rebuilt by hand.
    lobby->lobby_inven->SetInfo();
    Frames(2);
    TapPath(kMerge);
    screen = pm->FindPopup<Popup_EquipMerge>();
    ASSERT_TRUE(screen);
    const int gloveScrolls = Scrolls(1);
    from = rec->commits.size();
    TapPath("Popup_EquipMerge/Panel/Btn_AllMerge");
    const std::set<std::string> keys = mergeCommit(from);
    EXPECT_TRUE(keys.count("Save_GoodsData"));
    // Compares index and grade in inventory order, so both the survivors and their places are
    // checked.
    std::vector<std::pair<int, int>> left;
    for (const Item& i : equip.GetInvenList()) left.push_back({i->GetIdx(), i->GetGrade()});
    EXPECT_EQ(left, (std::vector<std::pair<int, int>>{{201, 3}, {301, 3}}));
    EXPECT_EQ(equip.GetEquip(E_EQUIP_ORDER::WEAPON), items.back()) << "the worn weapon is not touched";
    // Eight gloves of level 2 are consumed. The test asks for an increase and not an amount, since
    // WeaponCost reads weapon rows.
    EXPECT_GT(Scrolls(1), gloveScrolls) << "glove scrolls come back";
    auto* result = pm->FindPopup<Popup_Equip_AllMerge>();
    ASSERT_TRUE(result);
    ASSERT_EQ(result->list.size(), 2u);
    EXPECT_EQ(result->list[0]->GetIdx(), 201) << "equal grades: lower slot type first";
    EXPECT_FALSE(screen->btnMerge_All->interactable());
}

}  // namespace
