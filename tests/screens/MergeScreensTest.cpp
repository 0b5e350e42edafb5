/*
 * Fills the inventory with material for single and bulk merging, then walks the merge screen from
 * no selection, to a chosen base, to a base with both materials, and finally to the merge-all
 * result. Items are added straight to the profile and the lobby inventory is refreshed before the
 * screen opens. The steps share one open screen, so each depends on the selection left by the one
 * before.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/PopupManager.h"
#include "engine/ui/Button.h"
#include "lobby/Item_Equip.h"
#include "lobby/Lobby.h"
#include "lobby/Lobby_InvenInfo.h"
#include "popups/Popup_EquipMerge.h"
#include "popups/Popup_Equip_AllMerge.h"
#include "profile/UserData.h"
#include "support/ScreenCheck.h"

namespace {

using namespace testing_support;

// The merge screen and its result over the real lobby, in one language on one screen size.
class MergeScreensTest : public ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        StartInLobby();
    }
    // Returns the shared item itself, so that the test can later find its cell by identity; idx
    // and grade would not do, as several items have the same ones.
    static UserEquipData::Item Add(int idx, int grade, int level) {
        auto item = std::make_shared<EquipData>();
        item->SetData(idx, level, grade, false);
        UserData::Instance().EquipData().AddInven(item, true);
        return item;
    }
};

TEST_P(MergeScreensTest, MergeScreenAndResult) {
    // A worn weapon, a spread of grades (the special item's long name among them) and merge-all material.
    UserEquipData& equip = UserData::Instance().EquipData();
    auto worn = std::make_shared<EquipData>();
    worn->SetData(103, 12, 2, false);
    equip.SetEquip(E_EQUIP_ORDER::WEAPON, worn, true);
    // Together with the next two, this makes three copies of item 10001 at grade 2: one base and
    // two materials.
    const UserEquipData::Item base = Add(10001, 2, 25);
    Add(10001, 2, 1);
    Add(10001, 2, 3);
    // Five items with three copies each, at levels 1, 2 and 3, give 15 pieces of grade 1 for the
    // merge-all step.
    for (const int idx : {201, 301, 401, 501, 601})
        for (int i = 0; i < 3; ++i) Add(idx, 1, 1 + i);
    Add(202, 4, 8);
    Add(502, 6, 40);
    Lobby* lobby = Lobby::Find();
    ASSERT_TRUE(lobby && lobby->lobby_inven);
    lobby->lobby_inven->SetInfo();
    pm->ShowPopup_EquipMerge();
    Popup_EquipMerge* screen = pm->FindPopup<Popup_EquipMerge>();
    ASSERT_TRUE(screen);
    const std::vector<std::string> panel = {"Panel", "Panel/Top", "Panel/Scroll", "Panel/Btn_Merge",
                                            "Panel/Btn_AllMerge"};
    Check("merge", "Popup_EquipMerge", panel);

    // Searches the current list on every call instead of keeping a cell, and gives null when the
    // item has none.
    auto cell = [&](const UserEquipData::Item& item) -> Item_Equip* {
        for (const auto& c : screen->list)
            if (c && c->GetData() == item) return c.Get();
        return nullptr;
    };
    ASSERT_TRUE(cell(base));
    Tap(cell(base)->gameObject());
    ASSERT_EQ(screen->selectItem.Get(), cell(base));
    Check("merge_need", "Popup_EquipMerge", panel);
    // Walks a copy, since a tap may rebuild the screen's list. The base is skipped so that its
    // selection stays, and hidden cells are skipped because they can't be tapped.
    for (const auto& c : std::vector(screen->list))
        if (c && c.Get() != cell(base) && c->gameObject()->activeInHierarchy()) Tap(c->gameObject());
    ASSERT_TRUE(screen->need1Item && screen->need2Item);
    Check("merge_base", "Popup_EquipMerge", panel);

    Tap(screen->btnMerge_All->gameObject());
    ASSERT_TRUE(pm->FindPopup<Popup_Equip_AllMerge>());
    Check("merge_all", "Popup_Equip_AllMerge", {"Panel", "Panel/Scroll", "Panel/Btn_Close"}, 60);
}

INSTANTIATE_TEST_SUITE_P(Looks, MergeScreensTest, ::testing::ValuesIn(AllLooks()), LookName);

}  // namespace
