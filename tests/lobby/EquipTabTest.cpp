/*
 * Checks the lobby's equipment tab inside a running game. The tests write items straight into the
 * user's equipment data, redraw by opening the tab or calling SetInfo, then read tiles, labels and
 * the previewed weapon back from the scene. Popups the tab asks for go to a spy, which records the
 * requests. Later tests also redraw single tiles and an ability line directly, to reach states the
 * tab itself would not show at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/popups/Popup_BallInfo.h"
#include "battle/popups/Popup_RelicInfo.h"
#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "data/TableManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/BottomUI.h"
#include "lobby/Item_Ability_Info.h"
#include "lobby/Item_Equip.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyPopups.h"
#include "lobby/Lobby_InvenInfo.h"
#include "profile/Item_Reward.h"
#include "support/GameSceneFixture.h"

namespace {

using Sort = Lobby_InvenInfo::E_INVEN_SORT;

// Counts what the lobby asks of the popups above it.
class PopupSpy : public LobbyPopups {
  public:
    void ShowPopup_EquipInfo(Item_Equip* tile) override { detail.push_back(tile); }
    void ShowPopup_EquipMerge() override { ++merge; }
    // Tiles in the order they asked for a card. The pointers are not owned; the tests compare them
    // by address and count.
    std::vector<Item_Equip*> detail;
    int merge = 0;
};

const std::string kPanel = "Canvas/Lobby/Panels/Panel_Equip";
const std::string kTop = kPanel + "/Scroll/Content/Top";

// The real game restarted on a profile that has played, in the lobby, with the lobby's popups spied on.
class EquipTabTest : public testing_support::GameSceneTest {
  protected:
    void SetUp() override {
        // The spy goes in before the game starts, so the lobby has it from its first frame.
        GameSceneTest::SetUp();
        LobbyPopups::Install(&spy);
        game = StartInLobby();
        ASSERT_TRUE(game);
        lobby = Find("Canvas/Lobby")->GetComponent<Lobby>();
        ASSERT_TRUE(lobby && lobby->lobby_inven);
        inven = lobby->lobby_inven.Get();
    }
    void TearDown() override {
        // The spy is a member of this fixture, so it is withdrawn while it is still alive and
        // before the game is torn down.
        LobbyPopups::Install(nullptr);
        GameSceneTest::TearDown();
    }
    static UserEquipData& Equip() { return UserData::Instance().EquipData(); }
    // Slots are cleared before the inventory because an item taken off returns to the inventory.
    // In the other order, worn items would end up back in the list that was just emptied.
    static void EmptyEquipment() {
        for (int slot = 0; slot < 6; ++slot)
            if (Equip().GetEquip(static_cast<E_EQUIP_ORDER>(slot)))
                Equip().SetEquip(static_cast<E_EQUIP_ORDER>(slot), nullptr, true);
        // A copy of the list, since the loop removes entries from the original while it walks.
        const auto items = Equip().GetInvenList();
        for (const auto& item : items) Equip().RemoveInvenItem(item, true);
        for (int kind = 0; kind < 6; ++kind) Equip().SetScroll(kind, 0);
    }
    // Takes grade before level, while SetData takes level before grade. Wear(CAP, 401, 6, 2)
    // therefore makes a grade 6 cap that reads "Lv.2". AddInven uses the SetData order as well.
    static UserEquipData::Item Wear(E_EQUIP_ORDER slot, int idx, int grade, int level) {
        auto item = std::make_shared<EquipData>();
        item->SetData(idx, level, grade, true);
        Equip().SetEquip(slot, item, true);
        return item;
    }
    // Back to the battle tab, then the equipment tab by tap.
    void OpenTab() {
        // Leaving for the battle tab first makes the tap a real change of tab, even when a test
        // opens the equipment tab a second time.
        lobby->bottomUI->OnClick_Menu(static_cast<int>(BottomUI::E_MENU::BATTLE));
        TapPath("Canvas/Lobby/BottomBar/Btn_Equip");
        Frames(30);  // the labels count up
        // A fatal failure here leaves only this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test too.
        ASSERT_TRUE(Find(kPanel)->activeInHierarchy());
    }
    // The inventory tiles as the grid shows them.
    std::vector<int> ShownIdx() const {
        // Reads the grid's children in their on-screen order and skips inactive ones, so a tile
        // that is hidden but still in the grid does not count as shown.
        std::vector<int> out;
        engine::GameObject* grid = inven->gridInven->gameObject();
        for (int i = 0; i < grid->childCount(); ++i)
            if (engine::GameObject* c = grid->GetChild(i); c->activeSelf())
                out.push_back(c->GetComponent<Item_Equip>()->GetIdx());
        return out;
    }
    std::string Weapon() const { return inven->skeletonPlayer->AttachmentName("Weapon"); }
    std::string Label(const std::string& path) const { return Find(path)->GetComponent<engine::Text>()->text(); }

    PopupSpy spy;
    GameScene* game = nullptr;
    Lobby* lobby = nullptr;
    Lobby_InvenInfo* inven = nullptr;
};

TEST_F(EquipTabTest, WornItemsShowOnTheSlotsWithAnEmptyInventory) {
    EmptyEquipment();
    Wear(E_EQUIP_ORDER::WEAPON, 102, 3, 4);
    Wear(E_EQUIP_ORDER::CAP, 401, 6, 2);
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    ASSERT_EQ(inven->GetEquipTiles().size(), 6u);
    // Expected item index by slot number, with 0 for an empty slot: the weapon is slot 0 and the
    // cap slot 3.
    const int worn[6] = {102, 0, 0, 401, 0, 0};
    for (int slot = 0; slot < 6; ++slot) {
        SCOPED_TRACE(slot);
        const Item_Equip& tile = *inven->GetEquipTiles()[static_cast<size_t>(slot)];
        EXPECT_EQ(tile.GetIdx(), worn[slot]);
        EXPECT_EQ(tile.GetEquipOrder(), static_cast<E_EQUIP_ORDER>(slot));
        EXPECT_EQ(tile.spTypeBG->gameObject()->activeSelf(), worn[slot] != 0) << "only items have a badge";
        if (worn[slot] == 0) {
            EXPECT_EQ(tile.spIcon->sprite->name, "icon_equip_picto_" + std::to_string(slot));
        }
    }
    EXPECT_EQ(inven->GetEquipTiles()[3]->lbLevel->text(), "Lv.2");
    EXPECT_EQ(inven->GetInvenItem(), nullptr);
    EXPECT_TRUE(ShownIdx().empty());
    EXPECT_FALSE(inven->gridScrollItem->gameObject()->activeSelf()) << "no scrolls: no scroll grid";
    // The scroll grid's height is part of the sum even though that grid is hidden here, and 100 is
    // added between the two grids' heights.
    EXPECT_FLOAT_EQ(inven->rectInven->transform().sizeDelta().y,
                    inven->gridInven->transform().size().y + 100 + inven->gridScrollItem->transform().size().y);
    EXPECT_EQ(Label(kTop + "/EquipSlots/Atk/Text"), std::to_string(Equip().GetPlayerAtk(true)));
    EXPECT_EQ(Label(kTop + "/EquipSlots/Hp/Text"), std::to_string(Equip().GetPlayerHP(true)));
    EXPECT_EQ(Weapon(), "weapon_102");

    // A tap on a worn item opens its card; an empty slot only clicks.
    Tap(inven->GetEquipTiles()[0]->btnBG->gameObject());
    Tap(inven->GetEquipTiles()[1]->btnBG->gameObject());
    // Two taps but one request: the tap on empty slot 1 asked for nothing.
    ASSERT_EQ(spy.detail.size(), 1u);
    EXPECT_EQ(spy.detail[0], inven->GetEquipTiles()[0].Get());

    // Taking the weapon off: the bare preview.
    Equip().SetEquip(E_EQUIP_ORDER::WEAPON, nullptr, true);
    inven->SetInfo();
    EXPECT_EQ(Weapon(), "Weapon");
    EXPECT_TRUE(inven->GetEquipTiles()[0]->IsBeen());

    // Before a run everything goes; the next visit builds it again.
    Equip().AddInven(202, 1, 1);
    inven->SetInfo();
    inven->RemoveData();
    Frames(1);
    EXPECT_TRUE(inven->GetEquipTiles().empty() && inven->GetInvenTiles().empty() && inven->GetScrollIcons().empty());
    EXPECT_EQ(inven->trEquip->childCount(), 4) << "only the preview, its shadow and the two stats stay";
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    EXPECT_EQ(inven->GetEquipTiles().size(), 6u);
    // The default order is by grade, so 102 at grade 3 comes before 202 at grade 1.
    EXPECT_EQ(ShownIdx(), (std::vector<int>{102, 202})) << "the weapon taken off is back in the inventory";
}

TEST_F(EquipTabTest, PreviewWearsEveryWeaponOfTheTable) {
    EmptyEquipment();
    Wear(E_EQUIP_ORDER::CAP, 401, 1, 1);
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    int weapons = 0;
    // Walks the table rather than a fixed list, so a weapon row added later is checked without
    // touching this test.
    for (const TableInfo::EquipmentInfo& row : TableManager::Data_Equipment.infos.Rows()) {
        if (row.GetEquipType() != static_cast<int>(E_EQUIP_ORDER::WEAPON)) continue;
        ++weapons;
        Wear(E_EQUIP_ORDER::WEAPON, row.GetIdx(), 1, 1);
        inven->SetInfo();
        EXPECT_EQ(Weapon(), "weapon_" + std::to_string(row.GetIdx()));
        EXPECT_FALSE(inven->spWeapon->sprite == nullptr) << row.GetIdx();
    }
    // Without this the test would pass on a table with no weapon rows, as the loop would check
    // nothing.
    EXPECT_GT(weapons, 0);
    // A worn index the table lacks: an empty slot tile and the bare weapon, no crash.
    Wear(E_EQUIP_ORDER::WEAPON, 199, 3, 1);
    inven->SetInfo();
    EXPECT_TRUE(inven->GetEquipTiles()[0]->IsBeen());
    EXPECT_EQ(Weapon(), "Weapon");
}

TEST_F(EquipTabTest, SortButtonCyclesTheOrdersAndTheGridFollows) {
    EmptyEquipment();
    struct Owned {
        int idx, grade, level;
    };
    // Distinct in every order's keys, so each order has one answer.
    const std::vector<Owned> owned = {{401, 1, 9}, {103, 5, 1}, {502, 2, 7}, {10001, 4, 3},
                                      {301, 6, 4}, {104, 4, 6}, {20001, 5, 2}, {101, 3, 8}};
    // The struct holds grade before level and the call takes level first, so {401, 1, 9} becomes a
    // grade 1 item at level 9.
    for (const Owned& o : owned) Equip().AddInven(o.idx, o.level, o.grade);
    Equip().SetScroll(0, 3);
    Equip().SetScroll(4, 12);
    // A worn item stays out of the grid: 201 appears in none of the expected orders below.
    Wear(E_EQUIP_ORDER::GLOVES, 201, 2, 4);
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    EXPECT_EQ(inven->GetEquipTiles()[1]->GetIdx(), 201);
    struct Case {
        Sort sort;
        const char* label;
        std::vector<int> order;
    };
    // Level order runs from 401 at level 9 down to 103 at level 1. Grade order puts 10001 before
    // 104, both grade 4, because it is special. Slot order has no such preference: 104 at level 6
    // comes before 10001 at level 3. The last row repeats the first, since the third tap wraps
    // round to grade.
    const std::vector<Case> cases = {
        // Grade first; a special item (index above 10000) before the others of its grade.
        {Sort::GRADE, "str_sort_grade", {301, 20001, 103, 10001, 104, 101, 502, 401}},
        {Sort::LEVEL, "str_sort_level", {401, 101, 502, 104, 301, 10001, 20001, 103}},
        // Slot type, then grade, then level.
        {Sort::EQUIP, "str_sort_equip", {103, 104, 10001, 101, 20001, 301, 401, 502}},
        {Sort::GRADE, "str_sort_grade", {301, 20001, 103, 10001, 104, 101, 502, 401}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.label);
        // The first case reads the order the tab opens with; each later case is one tap further
        // on.
        if (i > 0) TapPath(kTop + "/Btn_Sort");
        EXPECT_EQ(inven->GetSortType(), c.sort);
        EXPECT_EQ(Label(kTop + "/Btn_Sort/Text"), LocalizationManager::Instance().GetLocal(c.label));
        EXPECT_EQ(ShownIdx(), c.order);
        EXPECT_EQ(inven->GetInvenItem()->GetIdx(), c.order.front());
    }
    // Scroll icons for the kinds held, with their counts.
    std::vector<std::string> scrolls;
    for (const auto& icon : inven->GetScrollIcons())
        if (icon->gameObject()->activeSelf()) scrolls.push_back(icon->lbValue->text());
    // Kinds 0 and 4 were given counts, and the kinds left at zero show no icon.
    EXPECT_EQ(scrolls, (std::vector<std::string>{"x 3", "x 12"}));
    EXPECT_TRUE(inven->gridScrollItem->gameObject()->activeSelf());

    // Wearing an inventory item (as the card does): it moves to its slot and the grid closes the gap.
    const UserEquipData::Item item = Equip().GetInvenList()[5];  // 104
    // Index 5 follows the order of the AddInven calls, so sorting the grid did not reorder the
    // stored list. The local pointer keeps the item alive while it is in neither the inventory nor
    // a slot.
    Equip().RemoveInvenItem(item, true);
    item->SetEquip(true);
    Equip().SetEquip(E_EQUIP_ORDER::WEAPON, item, true);
    inven->SetInfo();
    EXPECT_EQ(inven->GetEquipTiles()[0]->GetIdx(), 104);
    // The same grade order as before with 104 gone; the other tiles keep their places.
    EXPECT_EQ(ShownIdx(), (std::vector<int>{301, 20001, 103, 10001, 101, 502, 401}));
    EXPECT_EQ(Weapon(), "weapon_104");

    TapPath(kTop + "/Btn_Merge");
    EXPECT_EQ(spy.merge, 1);
}

// One tile drawn every way it can be: owned items of each grade, merge previews and placeholders.
TEST_F(EquipTabTest, TileMarksFollowTheGradeDrawn) {
    EmptyEquipment();
    Equip().AddInven(101, 1, 1);
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    Item_Equip& tile = *inven->GetInvenItem();
    auto item = std::make_shared<EquipData>();
    struct Case {
        int grade;
        const char* frame;
        int digit;  // 0: no sub-grade number
    };
    // Grades 4 to 6 share one frame and are told apart by no number, 1 and 2. Grades 7 to 10 share
    // the next frame with no number up to 3, and grade 11 starts a new frame without a number.
    const std::vector<Case> cases = {
        {1, "ItemFrame_G1", 0}, {2, "ItemFrame_G2", 0}, {3, "ItemFrame_G3", 0}, {4, "ItemFrame_G4", 0},
        {5, "ItemFrame_G4", 1}, {6, "ItemFrame_G4", 2}, {7, "ItemFrame_G5", 0}, {8, "ItemFrame_G5", 1},
        {9, "ItemFrame_G5", 2}, {10, "ItemFrame_G5", 3}, {11, "ItemFrame_G6", 0},
    };
    // One tile is redrawn for all the cases, so a mark left over from the previous draw shows up
    // as a failure. Grade 7, for example, has to hide the number 2 that grade 6 displayed.
    for (const Case& c : cases) {
        SCOPED_TRACE("grade " + std::to_string(c.grade));
        item->SetData(201, 7, c.grade, false);
        tile.SetInfo(item, nullptr);
        EXPECT_EQ(tile.spBG->sprite->name, c.frame);
        EXPECT_EQ(tile.objGradeUP->activeSelf(), c.digit > 0);
        if (c.digit > 0) {
            EXPECT_EQ(tile.lbGradeUp->text(), std::to_string(c.digit));
        }
        EXPECT_EQ(tile.spIcon->sprite->name, "equip_201");
        EXPECT_EQ(tile.spTypeIcon->sprite->name, "icon_equip_picto_1");
        EXPECT_EQ(tile.lbLevel->text(), "Lv.7");
        // The preview of the item one grade down shows this grade.
        if (c.grade >= 2) {
            // The item is set one grade lower and the preview has to add it back: for the grade 8
            // case the item is grade 7, and the tile shows ItemFrame_G5 with a 1. Grade 1 has no
            // lower grade to start from and is skipped.
            item->SetData(201, 7, c.grade - 1, false);
            tile.SetInfo(nullptr, nullptr);
            tile.SetNextEquipMergeInfo(item);
            EXPECT_EQ(tile.spBG->sprite->name, c.frame) << "preview";
            EXPECT_EQ(tile.objGradeUP->activeSelf(), c.digit > 0) << "preview";
            if (c.digit > 0) {
                EXPECT_EQ(tile.lbGradeUp->text(), std::to_string(c.digit)) << "preview";
            }
            EXPECT_FALSE(tile.btnBG->interactable()) << "a preview is not tappable";
        }
    }
    // Special mark: above 10000 only.
    for (const auto& [idx, special] : std::vector<std::pair<int, bool>>{{10001, true}, {104, false}}) {
        item->SetData(idx, 1, 2, false);
        tile.SetInfo(item, nullptr);
        EXPECT_EQ(tile.objGradeSpecial->activeSelf(), special) << idx;
    }
    // An index the table lacks is drawn as an empty tile.
    item->SetData(999, 1, 2, false);
    tile.SetInfo(item, nullptr);
    EXPECT_TRUE(tile.IsBeen());
    EXPECT_FALSE(tile.objGradeSpecial->activeSelf());

    // A placeholder for any item of the slot: the slot icon, enlarged, faded.
    tile.SetInfo(nullptr, nullptr);
    // Index 0 names no particular item, so the slot's own icon is used. Grade 6 gives the same
    // frame and number as an owned item of that grade.
    tile.SetNeedEquip(E_EQUIP_ORDER::SHOES, 0, 6, 1);
    EXPECT_EQ(tile.spIcon->sprite->name, "icon_equip_picto_5");
    EXPECT_FLOAT_EQ(tile.spIcon->transform().localScale().x, 1.5f);
    EXPECT_EQ(tile.spBG->sprite->name, "ItemFrame_G4");
    EXPECT_EQ(tile.lbGradeUp->text(), "2");
    EXPECT_FLOAT_EQ(tile.spBG->gameObject()->GetComponent<engine::CanvasGroup>()->alpha, 0.3f);
    // With a real index the item's icon replaces the slot icon. The scale has to return to 1,
    // because the same tile was just enlarged to 1.5.
    tile.SetNeedEquip(E_EQUIP_ORDER::SHOES, 602, 2, 1);
    EXPECT_EQ(tile.spIcon->sprite->name, "equip_602");
    EXPECT_FLOAT_EQ(tile.spIcon->transform().localScale().x, 1.0f);
}

TEST_F(EquipTabTest, TilesWithACallbackNeverOpenTheCard) {
    EmptyEquipment();
    Equip().AddInven(101, 1, 2);
    Equip().AddInven(202, 1, 2);
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    Item_Equip& first = *inven->GetInvenItem();
    std::vector<Item_Equip*> called;
    first.SetTouchCB([&](Item_Equip* t) { called.push_back(t); });
    Tap(first.btnBG->gameObject());
    // The callback receives the tapped tile itself, and it replaces the card rather than running
    // alongside it.
    EXPECT_EQ(called, std::vector<Item_Equip*>{&first});
    EXPECT_TRUE(spy.detail.empty());
    first.SetTouchBlock(true);
    Tap(first.btnBG->gameObject());
    EXPECT_EQ(called.size(), 1u) << "a blocked tile ignores taps";

    // The empty slot tile: slot icon at 1.5, no badge, not tappable.
    Item_Equip& slot = *inven->GetEquipTiles()[2];
    ASSERT_TRUE(slot.IsBeen());
    EXPECT_FLOAT_EQ(slot.spIcon->transform().localScale().x, 1.5f);
    EXPECT_FALSE(slot.btnBG->interactable());
    Tap(slot.btnBG->gameObject());
    slot.OnClick_Equip();  // even reached directly, an empty tile only clicks
    EXPECT_TRUE(spy.detail.empty());
}

TEST_F(EquipTabTest, AbilityLineOpensTheBallOrRelicItNames) {
    EmptyEquipment();
    Equip().AddInven(101, 1, 2);
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    engine::GameObject* go = engine::Templates::Instantiate("Prefabs/Popup/Item_Ability_Info", Find(kPanel));
    ASSERT_TRUE(go);
    Item_Ability_Info& line = *go->GetComponent<Item_Ability_Info>();
    PopupManager* pm = PopupManager::Instance();
    // A popup counts as shown only if it exists and is active in the scene; one that was created
    // and then hidden does not.
    auto shown = [pm](const char* name) {
        PopupBase* p = pm->FindPopup(name);
        return p && p->gameObject()->activeInHierarchy();
    };
    struct Case {
        const char* icon;
        const char* popup;  // null: nothing opens
    };
    // Ball_99 and relic_999 have a known prefix but open nothing. Their info button still shows,
    // because its visibility depends only on the icon name being non-empty.
    const std::vector<Case> cases = {{"Ball_2", "Popup_BallInfo"}, {"relic_1", "Popup_RelicInfo"},
                                     {"Ball_99", nullptr}, {"relic_999", nullptr}, {"", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        // Closes what the previous case opened, so a leftover popup cannot pass for one opened by
        // this case.
        pm->HideAllPopup();
        Frames(2);
        TableInfo::AbilityInfo row;
        row.idx = 1;
        row.icon = c.icon;
        // The line is given a pointer to a row local to this pass, so the click below has to
        // happen while that row still exists.
        line.SetInfo(&row, 3, "Attack +3", false);
        EXPECT_EQ(line.btnInfo->gameObject()->activeSelf(), *c.icon != '\0');
        EXPECT_FLOAT_EQ(line.lbDesc->color.r, 0.3f) << "an inactive line is grey";
        EXPECT_EQ(line.spIcon->sprite->name, "ItemFrame_roundG3");
        // Called directly instead of tapped, so the handler is also exercised for the empty icon,
        // whose button is hidden.
        line.OnClick_Info();
        Frames(2);
        // The null test comes first because a std::string must not be built from a null pointer.
        // Checking both popups in each case also catches the wrong one opening.
        EXPECT_EQ(shown("Popup_BallInfo"), c.popup && std::string(c.popup) == "Popup_BallInfo");
        EXPECT_EQ(shown("Popup_RelicInfo"), c.popup && std::string(c.popup) == "Popup_RelicInfo");
    }
    pm->HideAllPopup();
    // An active line is white, and its height follows the wrapped text.
    TableInfo::AbilityInfo plain;
    line.SetInfo(&plain, 2, "Attack +3", true);
    // The height with a short text is the baseline; the same line is then refilled with a long
    // one, so only the text differs between the two measurements.
    const float oneLine = line.transform().sizeDelta().y;
    EXPECT_EQ(line.lbDesc->color, engine::Color::White());
    line.SetInfo(&plain, 2, "Every ball deals more damage to bosses, more to elites and even more to the final "
                            "guardian of each chapter", true);
    EXPECT_GT(line.transform().sizeDelta().y, oneLine) << "a wrapped text makes a taller line";
    EXPECT_GE(line.transform().sizeDelta().y, line.lbDesc->preferredHeight()) << "the whole text fits";
}

}  // namespace
