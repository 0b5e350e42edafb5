/*
 * Tests the equipment card and its reset popup in the real lobby: levelling, refunds, read-only
 * previews, equipping and unequipping. The fixture installs a recording store, starts the lobby
 * and empties the equipment, so each test owns just the items it creates. Some tests open the card
 * from a tile made for the purpose and call its handlers, others go through the equipment tab by
 * taps. The tap tests flush storage before and after a tap, which shows whether the records
 * touched by one action were written together or not at all. Since the profile is shared by the
 * whole game, the expected amounts are read from the upgrade table or set by the test before it
 * acts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/GameScene.h"
#include "battle/field/GameField.h"
#include "battle/units/Player.h"
#include "core/PopupManager.h"
#include "core/Popup_Toast.h"
#include "data/TableManager.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/render/Sprite.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/Item_Equip.h"
#include "lobby/Lobby.h"
#include "lobby/Lobby_InvenInfo.h"
#include "popups/Popup_EquipDowngrade.h"
#include "popups/Popup_EquipInfo.h"
#include "popups/Popup_Reward.h"
#include "profile/GameManager.h"
#include "profile/Item_Reward.h"
#include "profile/UserData.h"
#include "support/GameSceneFixture.h"
#include "support/RecordingStore.h"
#include "support/RunPilot.h"

namespace {

using Item = std::shared_ptr<EquipData>;

using testing_support::RecordingStore;

// Both card paths end in a slash, so the name of a child can be appended directly.
const std::string kCard = "Popup_EquipInfo/Panel/";
const std::string kReset = "Popup_EquipDowngrade/Panel/";
const std::string kTileTemplate = "Prefabs/Popup/Item_Equip";

int64_t Gold() {
    return UserData::Instance().GetGoods(E_GOODS::GOLD);
}
// Scroll kinds are numbered like the slots, so the slot value is used as the kind.
int Scrolls(E_EQUIP_ORDER slot) {
    return UserData::Instance().EquipData().GetScroll(static_cast<int>(slot));
}
// A missing row is recorded as a failure, and a default row is returned so the test can go on
// without a null reference. That row is static because the caller gets a reference to it.
const TableInfo::EquipUpInfo& Step(E_EQUIP_ORDER slot, int level) {
    const TableInfo::EquipUpInfo* row = TableManager::Data_EquipUp.GetInfo(slot, level);
    EXPECT_TRUE(row) << "no upgrade row for level " << level;
    static const TableInfo::EquipUpInfo none;
    return row ? *row : none;
}

// The real game started a second time on a played profile, in the lobby, with no equipment.
class EquipCard : public testing_support::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // Installed after the base setup and before the game starts, so the lobby already writes
        // through the recorder.
        rec = RecordingStore::Install();
        game = StartInLobby();
        ASSERT_TRUE(game);
        pm = PopupManager::Instance();
        lobby = Lobby::Find();
        ASSERT_TRUE(pm && lobby && lobby->lobby_inven);
        EmptyEquipment();
    }
    static void EmptyEquipment() {
        UserEquipData& equip = UserData::Instance().EquipData();
        for (int slot = 0; slot < 6; ++slot)
            if (equip.GetEquip(static_cast<E_EQUIP_ORDER>(slot)))
                equip.SetEquip(static_cast<E_EQUIP_ORDER>(slot), nullptr, true);
        // A copy, because `auto` drops the reference; removing from the list while walking it
        // would break the loop.
        const auto items = equip.GetInvenList();
        for (const auto& item : items) equip.RemoveInvenItem(item, true);
    }
    // An owned, unequipped item.
    static Item Own(int idx, int grade, int level) {
        // The parameters are index, grade, level, but SetData takes the level before the grade.
        auto item = std::make_shared<EquipData>();
        item->SetData(idx, level, grade, false);
        UserData::Instance().EquipData().AddInven(item, true);
        return item;
    }
    // The card of `item`, opened from a tile of its own, as a tap on an owned tile opens it.
    Popup_EquipInfo* OpenCard(const Item& item) {
        // Returns null, with a failure recorded, if the tile can't be made, so callers assert on
        // the result.
        engine::GameObject* go = engine::Templates::Instantiate(kTileTemplate, Find("Canvas"));
        Item_Equip* tile = go ? go->GetComponent<Item_Equip>() : nullptr;
        EXPECT_TRUE(tile);
        if (!tile) return nullptr;
        tile->SetInfo(item);
        go->transform().SetAnchoredPosition({0, -2000});  // out of sight
        pm->ShowPopup_EquipInfo(tile);
        Frames(2);
        return pm->FindPopup<Popup_EquipInfo>();
    }
    // The path must lead to a text object; unlike Shown, this doesn't check for a missing one.
    static std::string Label(const std::string& path) { return Find(path)->GetComponent<engine::Text>()->text(); }
    // A missing object and an inactive one both count as not shown.
    static bool Shown(const std::string& path) { return Find(path) && Find(path)->activeInHierarchy(); }
    // The icons of reward cells, in order.
    template <class Cells>
    static std::vector<std::string> Icons(const Cells& cells) {
        // A cell without an icon adds an empty name instead of being skipped, so later icons keep
        // their places and the comparison of the order stays meaningful.
        std::vector<std::string> out;
        for (const auto& cell : cells) {
            // Turns whatever the container holds, handles or plain pointers, into a plain pointer,
            // so one function serves the reward popup and the reset card.
            const Item_Reward* r = &*cell;
            out.push_back(r && r->spIcon && r->spIcon->sprite ? r->spIcon->sprite->name : "");
        }
        return out;
    }
    void Close() {
        pm->HideAllPopup();
        Frames(3);
    }

    // The tab's tile showing `item`, or null.
    Item_Equip* TileOf(const Item& item) const {
        // Looks at the slot tiles before the inventory tiles and passes over inactive ones, so a
        // hidden tile that still holds the item doesn't count as showing it.
        for (const auto* tiles : {&lobby->lobby_inven->GetEquipTiles(), &lobby->lobby_inven->GetInvenTiles()})
            for (const auto& tile : *tiles)
                if (tile && tile->gameObject()->activeInHierarchy() && tile->GetData() == item) return tile.Get();
        return nullptr;
    }
    // Taps `path` and lets the frame loop commit; the records that commit carried (empty: none).
    std::set<std::string> CommitOfTap(const std::string& path) {
        // Writes out anything still waiting, so it isn't counted as an effect of the tap.
        engine::Prefs::Flush();
        const size_t before = rec->commits.size();
        TapPath(path);
        engine::Prefs::Flush();
        EXPECT_LE(rec->commits.size(), before + 1);
        // The last commit is the tap's own, since at most one was added. If none was added, the
        // set is empty.
        std::set<std::string> commit = rec->commits.size() > before ? rec->commits.back() : std::set<std::string>{};
        // Without this, a clock save falling into the same commit would spoil the exact
        // comparisons, such as the one for a refused tap that must write nothing.
        commit.erase("Save_GameTimeData");  // the clock is saved on its own schedule
        return commit;
    }

    RecordingStore* rec = nullptr;
    GameScene* game = nullptr;
    PopupManager* pm = nullptr;
    Lobby* lobby = nullptr;
};

TEST_F(EquipCard, LevelUpPaysTheStepAndStopsAtTheGradesMaximum) {
    UserData& user = UserData::Instance();
    // The owned amounts are given relative to the price, so the cases still hold when prices in
    // the table change.
    struct Case {
        const char* name;
        int idx, grade, level;
        int goldDelta, scrollDelta;  // owned minus the step's price
        int taps;
        int levelAfter;
        std::string levelLabel;
    };
    // The caps are 10, 20, 30 and 50 for grades 1 to 4 and 120 for grade 11; grades 0 and 12 fall
    // back to 10. The cases with two taps start one level below the cap, so the second tap must be
    // refused.
    const std::vector<Case> cases = {
        {"exactly the price leaves nothing", 101, 1, 3, 0, 0, 1, 4, "Lv. 4/10"},
        {"one gold short", 101, 1, 3, -1, 5, 1, 3, "Lv. 3/10"},
        {"one scroll short", 201, 2, 7, 500, -1, 1, 7, "Lv. 7/20"},
        {"grade 4 goes on to 50", 301, 4, 49, 100000, 100, 2, 50, "Lv. 50/50"},
        {"grade 3 stops at 30", 101, 3, 30, 100000, 100, 1, 30, "Lv. 30/30"},
        {"grade 11 is capped at 120", 401, 11, 120, 100000, 100, 1, 120, "Lv. 120/120"},
        {"grade 0 is capped at 10", 501, 0, 9, 100000, 100, 2, 10, "Lv. 10/10"},
        {"grade 12 is capped at 10", 601, 12, 10, 100000, 100, 1, 10, "Lv. 10/10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyEquipment();
        const Item item = Own(c.idx, c.grade, c.level);
        const auto slot = static_cast<E_EQUIP_ORDER>(TableManager::Data_Equipment.GetInfo(c.idx)->GetEquipType());
        // There may be no row at the top level; the prices then count as 0 and the owned amounts
        // are just the deltas.
        const TableInfo::EquipUpInfo* row = TableManager::Data_EquipUp.GetInfo(slot, c.level);
        const int price = row ? row->GetPrice() : 0, scrollPrice = row ? row->GetPriceScroll() : 0;
        user.SetGoods(E_GOODS::GOLD, price + c.goldDelta);
        user.EquipData().SetScroll(static_cast<int>(slot), scrollPrice + c.scrollDelta);
        const int64_t gold = Gold();
        const int scrolls = Scrolls(slot);
        Popup_EquipInfo* card = OpenCard(item);
        ASSERT_TRUE(card);
        // Taken from the expected levels: true when the case should pay for a step.
        const bool canLevel = c.levelAfter > c.level;
        // The button depends on the level cap alone. With too little gold it can still be tapped,
        // and the handler has to refuse.
        EXPECT_EQ(card->btnLevel->interactable(), c.level < TableInfo::EquipmentInfo::GetMaxLevel(c.grade));
        // Red has no green part and the normal colour has it in full, so the green channel tells
        // them apart.
        EXPECT_EQ(card->lbPrice_Gold->color.g, c.goldDelta < 0 ? 0.0f : 1.0f) << "a shortfall is red";
        EXPECT_EQ(card->lbPrice_Scroll->color.g, c.scrollDelta < 0 ? 0.0f : 1.0f);
        for (int i = 0; i < c.taps; ++i) card->OnClick_LevelUp();
        EXPECT_EQ(item->GetLevel(), c.levelAfter);
        // Even with two taps a single price is taken, because the second one meets the cap.
        EXPECT_EQ(Gold(), canLevel ? gold - price : gold) << "one step is paid, or nothing";
        EXPECT_EQ(Scrolls(slot), canLevel ? scrolls - scrollPrice : scrolls);
        // With a delta of 0 the whole amount is spent, so the comparison with the price has to
        // accept equality.
        if (canLevel && c.goldDelta == 0) {
            EXPECT_EQ(Gold(), 0);
        }
        if (canLevel && c.scrollDelta == 0) {
            EXPECT_EQ(Scrolls(slot), 0);
        }
        EXPECT_EQ(card->lbLevel->text(), c.levelLabel);
        EXPECT_EQ(card->btnRefund->gameObject()->activeSelf(), c.levelAfter > 1);
        EXPECT_FALSE(pm->popup_toast->gameObject()->activeInHierarchy()) << "a refusal shows nothing";
        Close();
    }
}

TEST_F(EquipCard, ResetRefundsTheLevelsBelowAndShowsItemGoldScrolls) {
    UserData& user = UserData::Instance();
    struct Case {
        const char* name;
        int level;
        bool freeGold;  // the curve's first rows cost no gold
    };
    const E_EQUIP_ORDER slot = E_EQUIP_ORDER::GLOVES;  // 201 is a glove
    // A reference into the shared table, which the last case changes. The copy below is put back
    // at the start of each case and after the loop, so the zero prices don't stay behind.
    auto& rows = TableManager::Data_EquipUp.infos[static_cast<int>(slot)];
    const auto saved = rows;
    for (const Case& c : {Case{"level 5 pays back rows 1 to 4", 5, false}, Case{"level 2 pays back row 1", 2, false},
                          Case{"no gold cell when the rows cost no gold", 5, true}}) {
        SCOPED_TRACE(c.name);
        EmptyEquipment();
        rows = saved;
        // Sets the gold price to 0 for just the rows that this refund covers.
        if (c.freeGold)
            for (int l = 1; l < c.level; ++l) rows[l].price = 0;
        int gold = 0, scrolls = 0;
        // For level 5 this adds rows 1 to 4. Row 5 is the price of the next step, which was not
        // paid.
        for (int l = 1; l < c.level; ++l) gold += Step(slot, l).GetPrice(), scrolls += Step(slot, l).GetPriceScroll();
        const auto refund = Popup_EquipDowngrade::GetRefund(slot, c.level);
        EXPECT_EQ(refund.gold, gold);
        EXPECT_EQ(refund.scrolls, scrolls);

        auto item = std::make_shared<EquipData>();
        item->SetData(201, c.level, 3, false);
        user.EquipData().SetEquip(slot, item, true);  // worn: its slot's best-level mark is its level
        // Copied before the reset, so it can be compared with the marks afterwards.
        const std::vector<int> marks = user.EquipData().GetHighLevels();
        ASSERT_GE(marks[static_cast<size_t>(slot)], c.level);
        // Starts from small amounts other than zero, so a refund that overwrote the balance
        // instead of adding to it would be noticed.
        user.SetGoods(E_GOODS::GOLD, 7);
        user.EquipData().SetScroll(static_cast<int>(slot), 2);
        ASSERT_TRUE(OpenCard(item));
        TapPath(kCard + "Btn_Refund");
        auto* reset = pm->FindPopup<Popup_EquipDowngrade>();
        ASSERT_TRUE(reset);
        // Read before the button is tapped, because the reset popup closes with the reset.
        const std::vector<std::string> listed = Icons(reset->layout->gameObject()->GetComponentsInChildren<Item_Reward>());
        TapPath(kReset + "Btn_Refund");
        EXPECT_EQ(item->GetLevel(), 1);
        EXPECT_EQ(item->GetGrade(), 3) << "the grade stays";
        EXPECT_EQ(user.EquipData().GetHighLevels(), marks) << "the best-level marks stay";
        EXPECT_EQ(Gold(), 7 + gold);
        EXPECT_EQ(Scrolls(slot), 2 + scrolls);
        EXPECT_FALSE(pm->FindPopup<Popup_EquipInfo>()) << "the card closes with the reset";
        EXPECT_FALSE(pm->FindPopup<Popup_EquipDowngrade>());
        auto* reward = pm->FindPopup<Popup_Reward>();
        ASSERT_TRUE(reward);
        std::vector<std::string> expected = {GameManager::GetRewardIcon(static_cast<int>(E_REWARD::EQUIP), 201)};
        // The gold entry is left out when the refund has no gold; the item and the scrolls stay in
        // the same order around it.
        if (!c.freeGold)
            expected.push_back(GameManager::GetRewardIcon(static_cast<int>(E_REWARD::GOODS), static_cast<int>(E_GOODS::GOLD)));
        expected.push_back(GameManager::GetRewardIcon(static_cast<int>(E_REWARD::SCROLL), static_cast<int>(slot)));
        EXPECT_EQ(Icons(reward->list), expected) << "the item, the gold, the scrolls, in that order";
        EXPECT_EQ(listed, expected) << "the reset card listed the same";
        Close();
    }
    // Puts the table's own prices back for whatever runs next.
    rows = saved;
}

TEST_F(EquipCard, APreviewShowsTheItemReadOnlyAndNoActionChangesTheProfile) {
    // An owned item, plenty of gold and scrolls: with these, an action that wrongly went through
    // would have something to change.
    const Item owned = Own(101, 2, 3);
    UserData::Instance().SetGoods(E_GOODS::GOLD, 100000);
    UserData::Instance().EquipData().SetScroll(0, 100);
    // Flushed first, so the record read here is the current one and can be compared as text at the
    // end.
    engine::Prefs::Flush();
    const std::string equipBefore = engine::Prefs::GetString("Save_EquipData");
    // This form takes index, grade and level instead of a tile. The card then shows an item that
    // isn't in the profile.
    pm->ShowPopup_EquipInfo(10001, 4, 1);
    Frames(2);
    auto* card = pm->FindPopup<Popup_EquipInfo>();
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->IsPreview());
    EXPECT_TRUE(Shown(kCard + "Btn_OK"));
    for (const char* hidden : {"Btn_Level", "Btn_Equip", "Btn_UnEquip", "Btn_Refund", "Price/Gold", "Price/Scroll", "Special"})
        EXPECT_FALSE(Shown(kCard + hidden)) << hidden;
    EXPECT_EQ(card->lbLevel->text(), "Lv. 1/50");
    // The value comes from the upgrade row of level 1, worked out for this index at grade 4.
    EXPECT_EQ(card->lbValue->text(), "+ " + std::to_string(Step(E_EQUIP_ORDER::WEAPON, 1).GetValue(10001, 4)));
    EXPECT_EQ(card->lbType->text(), "ATK");
    const TableInfo::EquipmentInfo* row = TableManager::Data_Equipment.GetInfo(10001);
    size_t abilities = 0;
    // Each comparison adds 0 or 1, so grades without an ability row are not counted.
    for (int g = 1; g <= 11; ++g) abilities += TableManager::Data_Ability.GetInfo(row->GetAbilityType(g)) != nullptr;
    EXPECT_EQ(card->listAbilityInfo.size(), abilities) << "one line per grade with an ability";

    // What a scripted caller could still reach changes nothing on a preview.
    card->OnClick_LevelUp();
    card->OnClick_Equip();
    card->OnClick_UnEquip();
    card->OnClick_Refund();
    Frames(2);
    // The refund handler must not even open the reset popup for a preview.
    EXPECT_FALSE(pm->FindPopup<Popup_EquipDowngrade>());
    EXPECT_EQ(pm->FindPopup<Popup_EquipInfo>(), card) << "the card stays open";
    EXPECT_EQ(card->data->GetLevel(), 1);
    EXPECT_FALSE(UserData::Instance().EquipData().GetEquip(E_EQUIP_ORDER::WEAPON));
    // One item is left, the owned one from the start, so the previewed item was neither added nor
    // swapped in.
    EXPECT_EQ(UserData::Instance().EquipData().GetInvenList().size(), 1u);
    EXPECT_EQ(Gold(), 100000);
    EXPECT_EQ(Scrolls(E_EQUIP_ORDER::WEAPON), 100);
    engine::Prefs::Flush();
    EXPECT_EQ(engine::Prefs::GetString("Save_EquipData"), equipBefore);

    // The special tabs page through the special items in the same card.
    card->ShowSpecialEquipInfo();
    EXPECT_TRUE(Shown(kCard + "Special"));
    // A selected tab is drawn at full brightness and the others at 0.3; the red channel is enough
    // to tell which.
    auto tint = [card](size_t k) { return card->listSpecialBtn[k]->gameObject()->GetComponent<engine::Image>()->color.r; };
    auto icon = [card](size_t k) {
        const auto* img = card->listSpecialBtn[k]->gameObject()->GetChild(0)->GetComponent<engine::Image>();
        return img->sprite ? img->sprite->name : "";
    };
    // Asserted before the loop, which indexes six tabs.
    ASSERT_EQ(card->listSpecialBtn.size(), 6u);
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_FLOAT_EQ(tint(k), k == 0 ? 1.0f : 0.3f) << k;
        // The special items are 10000 apart: tab 0 shows 10001 and tab 2 shows 30001.
        EXPECT_EQ(icon(k), TableManager::Data_Equipment.GetInfo(10001 + 10000 * static_cast<int>(k))->GetImg()) << k;
    }
    TapPath(kCard + "Special/Tab2");
    // The same popup object must still be there, so a tab changes the card's data and doesn't open
    // a second card.
    EXPECT_EQ(pm->FindPopup<Popup_EquipInfo>(), card);
    EXPECT_EQ(card->data->GetIdx(), 30001);
    EXPECT_EQ(card->data->GetGrade(), 4);
    EXPECT_EQ(card->lbType->text(), TableManager::Data_Equipment.GetInfo(30001)->GetValueType() == 1 ? "ATK" : "HP");
    EXPECT_TRUE(Shown(kCard + "Special"));
    EXPECT_TRUE(Shown(kCard + "Btn_OK"));
    // The highlight has moved with the tap: full on tab 2 and dimmed on tab 0, where it was
    // before.
    for (size_t k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(tint(k), k == 2 ? 1.0f : 0.3f) << k;
    TapPath(kCard + "Btn_OK");
    EXPECT_FALSE(pm->FindPopup<Popup_EquipInfo>());
}

TEST_F(EquipCard, EquippingByTapsCommitsSlotAndInventoryTogetherAndArmsTheNextBattle) {
    UserEquipData& equip = UserData::Instance().EquipData();
    // A weak weapon is worn first, so equipping the sword has to displace something.
    auto worn = std::make_shared<EquipData>();
    worn->SetData(101, 1, 1, false);
    equip.SetEquip(E_EQUIP_ORDER::WEAPON, worn, true);
    const Item sword = Own(104, 4, 20);
    const Item cap = Own(401, 3, 10);
    // Read while the weak weapon is worn and nothing is on the cap slot, so both values have room
    // to rise.
    const int atkBefore = equip.GetPlayerAtk(true), hpBefore = equip.GetPlayerHP(true);
    TapPath("Canvas/Lobby/BottomBar/Btn_Equip");
    Frames(10);
    // The sword replaces a worn item and the cap goes into an empty slot, so both ways of
    // equipping take the same route through tile, card and button.
    for (const Item& item : {sword, cap}) {
        Item_Equip* tile = TileOf(item);
        ASSERT_TRUE(tile);
        Tap(tile->gameObject());
        Frames(2);
        ASSERT_TRUE(Shown(kCard + "Btn_Equip"));
        EXPECT_FALSE(Shown(kCard + "Btn_UnEquip"));
        // An exact set and not a lookup: equipping may write no other record, and a lone half of
        // the swap would not pass.
        EXPECT_EQ(CommitOfTap(kCard + "Btn_Equip"), std::set<std::string>{"Save_EquipData"})
            << "slot and inventory are one record, written in one commit";
        EXPECT_FALSE(pm->FindPopup<Popup_EquipInfo>()) << "equipping closes the card";
    }
    EXPECT_EQ(equip.GetEquip(E_EQUIP_ORDER::WEAPON), sword);
    EXPECT_EQ(equip.GetEquip(E_EQUIP_ORDER::CAP), cap);
    // Both new items have left the list, so the old weapon is all that remains in it.
    EXPECT_EQ(equip.GetInvenList(), std::vector<Item>{worn}) << "the displaced weapon is back in the inventory";
    EXPECT_FALSE(worn->IsEquip());
    EXPECT_EQ(TileOf(sword), lobby->lobby_inven->GetEquipTiles()[0].Get()) << "the slot tile shows it";
    // Kept from the lobby so that the battle's own figures can be compared with them.
    const int atk = equip.GetPlayerAtk(true), hp = equip.GetPlayerHP(true);
    EXPECT_GT(atk, atkBefore);
    EXPECT_GT(hp, hpBefore);

    TapPath("Canvas/Lobby/BottomBar/Btn_Battle");
    Frames(10);
    // The pilot plays the run by itself; one shot is enough, since the check is about the values
    // the run took over from the profile.
    testing_support::RunPilot pilot(*game, 11);
    pilot.maxShots = 1;
    ASSERT_TRUE(pilot.PlayRun(60 * 120)) << pilot.Failure();
    EXPECT_EQ(UserData::Instance().StageData().GetPlayerAtk(), atk) << "the run attacks with the new weapon";
    EXPECT_EQ(game->gameField->player->GetMaxHP(), hp) << "and starts with the cap's HP";
}

TEST_F(EquipCard, LevelUpByTapsUntilTheGoldOrScrollsRunOutThenResetRefunds) {
    UserData& user = UserData::Instance();
    UserEquipData& equip = user.EquipData();
    const E_EQUIP_ORDER slot = E_EQUIP_ORDER::NECKLACE;
    auto ring = std::make_shared<EquipData>();
    // Level 3 and grade 2, in SetData's order; grade 2 gives the maximum of 20 seen in the label
    // below.
    ring->SetData(301, 3, 2, false);
    equip.SetEquip(slot, ring, true);
    // Pays for the steps from 3 to 4 and from 4 to 5 and leaves 1 gold, so the third attempt fails
    // on gold.
    user.SetGoods(E_GOODS::GOLD, Step(slot, 3).GetPrice() + Step(slot, 4).GetPrice() + 1);
    // Many more scrolls than needed here, so that gold alone runs out first.
    equip.SetScroll(static_cast<int>(slot), 100);
    TapPath("Canvas/Lobby/BottomBar/Btn_Equip");
    Frames(10);
    ASSERT_TRUE(TileOf(ring));
    Tap(TileOf(ring)->gameObject());
    Frames(2);
    ASSERT_TRUE(pm->FindPopup<Popup_EquipInfo>());
    EXPECT_TRUE(Shown(kCard + "Btn_UnEquip"));
    for (int level : {4, 5}) {
        // Gold is in the goods record and the scrolls are in the equipment record, so one step
        // touches both. Written apart, an interruption could keep the level without the payment.
        const std::set<std::string> commit = CommitOfTap(kCard + "Btn_Level");
        EXPECT_TRUE(commit.count("Save_GoodsData") && commit.count("Save_EquipData"))
            << "gold and equipment commit together";
        EXPECT_EQ(ring->GetLevel(), level);
        Frames(30);
        EXPECT_EQ(lobby->lobby_inven->lbAtk->text(), std::to_string(equip.GetPlayerAtk(true)))
            << "the tab's attack rises at once";
    }
    EXPECT_EQ(Gold(), 1);
    EXPECT_EQ(Label(kCard + "Level"), "Lv. 5/20");
    // One gold short of the next step, then one scroll short: nothing is spent or written.
    EXPECT_EQ(pm->FindPopup<Popup_EquipInfo>()->lbPrice_Gold->color.g, 0.0f) << "the gold price shows red";
    const std::string record = engine::Prefs::GetString("Save_EquipData");
    EXPECT_TRUE(CommitOfTap(kCard + "Btn_Level").empty()) << "a refused level-up writes nothing";
    EXPECT_EQ(Gold(), 1);
    // Gold is now plentiful and scrolls are one below the price of row 5, so the scrolls are the
    // sole reason for the refusal.
    user.SetGoods(E_GOODS::GOLD, 1'000'000);
    equip.SetScroll(static_cast<int>(slot), Step(slot, 5).GetPriceScroll() - 1);
    // Writes the test's own changes first, so that the refused tap is compared with an up-to-date
    // record.
    engine::Prefs::Flush();
    const std::string shortRecord = engine::Prefs::GetString("Save_EquipData");
    EXPECT_TRUE(CommitOfTap(kCard + "Btn_Level").empty());
    EXPECT_EQ(ring->GetLevel(), 5);
    EXPECT_EQ(Gold(), 1'000'000);
    EXPECT_EQ(engine::Prefs::GetString("Save_EquipData"), shortRecord);
    // Shows that the record does react to a changed scroll count, so the equality above is a real
    // check.
    EXPECT_NE(shortRecord, record) << "only the scroll count changed in between";
    EXPECT_FALSE(pm->popup_toast->gameObject()->activeInHierarchy()) << "the red price says it; no toast";

    // The reset pays back levels 1 to 4 in one commit and shows the item, the gold and the scrolls.
    const auto back = Popup_EquipDowngrade::GetRefund(slot, 5);
    // The scroll count is taken before the reset. The refund is for rows 1 to 4 although just rows
    // 3 and 4 were paid in this test: it follows from the level, not from what was spent.
    const int scrolls = Scrolls(slot);
    TapPath(kCard + "Btn_Refund");
    ASSERT_TRUE(pm->FindPopup<Popup_EquipDowngrade>());
    const std::set<std::string> commit = CommitOfTap(kReset + "Btn_Refund");
    EXPECT_TRUE(commit.count("Save_GoodsData") && commit.count("Save_EquipData"));
    EXPECT_EQ(ring->GetLevel(), 1);
    EXPECT_EQ(Gold(), 1'000'000 + back.gold);
    EXPECT_EQ(Scrolls(slot), scrolls + back.scrolls);
    auto* reward = pm->FindPopup<Popup_Reward>();
    ASSERT_TRUE(reward);
    EXPECT_EQ(Icons(reward->list), (std::vector<std::string>{"equip_301", "Icon_Coin", "Icon_Scroll_3"}));
    // The flags tell which goods fly to their counters; scrolls and the item have none among them.
    EXPECT_TRUE(reward->isGold && !reward->isGem && !reward->isEnergy && !reward->isExp) << "only gold flies";
    // Lets the popup finish appearing before the tap that dismisses it; the slot tile under it is
    // tapped next.
    Frames(40);
    TapPath("Popup_Reward/Button_Touch");
    Frames(5);

    // Unequipped from its slot tile, it returns to the inventory.
    Tap(TileOf(ring)->gameObject());
    Frames(2);
    EXPECT_FALSE(Shown(kCard + "Btn_Refund")) << "no reset at level 1";
    // Taking an item off costs nothing, so the goods record must not be in the commit.
    EXPECT_EQ(CommitOfTap(kCard + "Btn_UnEquip"), std::set<std::string>{"Save_EquipData"});
    EXPECT_FALSE(equip.GetEquip(slot));
    EXPECT_EQ(equip.GetInvenList(), std::vector<Item>{ring});
    EXPECT_FALSE(ring->IsEquip());
}

TEST_F(EquipCard, AFullInventoryKeepsTheItemInItsSlotOnUnequip) {
    UserEquipData& equip = UserData::Instance().EquipData();
    auto worn = std::make_shared<EquipData>();
    // Level 4 and grade 2, again with the level first.
    worn->SetData(101, 4, 2, false);
    equip.SetEquip(E_EQUIP_ORDER::WEAPON, worn, true);
    // The live list and not a copy: the filler items are pushed straight into the profile, without
    // AddInven.
    auto& inventory = equip.GetInvenList();
    // Fills up to the limit exactly, so there is no room for the worn item to come back.
    while (inventory.size() < UserEquipData::kMaxInventory) {
        auto item = std::make_shared<EquipData>();
        item->SetData(102, 1, 1, false);
        inventory.push_back(item);
    }
    ASSERT_TRUE(OpenCard(worn));
    // Checked first through storage: a refused unequip must not write a half-done change.
    EXPECT_TRUE(CommitOfTap(kCard + "Btn_UnEquip").empty()) << "nothing is written";
    EXPECT_EQ(equip.GetEquip(E_EQUIP_ORDER::WEAPON), worn) << "the item stays in its slot rather than vanish";
    EXPECT_TRUE(worn->IsEquip());
    EXPECT_EQ(inventory.size(), UserEquipData::kMaxInventory);
    // The card closes when an item is equipped, so its staying open here marks the refusal.
    EXPECT_TRUE(pm->FindPopup<Popup_EquipInfo>());
}

}  // namespace
