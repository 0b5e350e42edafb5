/*
 * Checks the equipment tab in three states: nearly empty, full, and full but scrolled down. SetUp
 * strips the profile of worn and carried items, so that what the tab shows comes from the test
 * alone. The test then changes the profile directly and opens the tab through the bottom bar,
 * leaving it in between so that the second opening is a real one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/ScrollRect.h"
#include "lobby/Item_Equip.h"
#include "lobby/Lobby.h"
#include "lobby/Lobby_InvenInfo.h"
#include "profile/UserData.h"
#include "support/ScreenCheck.h"

namespace {

const std::string kLobby = "Canvas/Lobby";
const std::vector<std::string> kBars = {"TopBar", "BottomBar"};

// The equipment tab of the real lobby, empty and full, in one look.
class EquipTabScreensTest : public testing_support::ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        StartInLobby();
        lobby = Find(kLobby)->GetComponent<Lobby>();
        ASSERT_TRUE(lobby && lobby->lobby_inven);
        UserEquipData& equip = UserData::Instance().EquipData();
        for (int slot = 0; slot < 6; ++slot) equip.SetEquip(static_cast<E_EQUIP_ORDER>(slot), nullptr, true);
        // This is a copy of the list, because RemoveInvenItem changes the inventory while the loop
        // runs.
        const auto items = equip.GetInvenList();
        for (const auto& item : items) equip.RemoveInvenItem(item, true);
    }
    static void Wear(int slot, int idx, int grade, int level) {
        auto item = std::make_shared<EquipData>();
        item->SetData(idx, level, grade, true);
        UserData::Instance().EquipData().SetEquip(static_cast<E_EQUIP_ORDER>(slot), item, true);
    }
    void OpenTab() {
        lobby->bottomUI->RedrawButton();
        TapPath(kLobby + "/BottomBar/Btn_Equip");
        // A failed assertion here leaves only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(lobby->lobby_inven->gameObject()->activeInHierarchy());
    }
    Lobby* lobby = nullptr;
};

TEST_P(EquipTabScreensTest, EmptyFullAndScrolled) {
    // One worn item and nothing else.
    Wear(0, 101, 1, 1);
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    Check("equip_tab_empty", kLobby, kBars);

    // Every slot worn at the top grades, a long inventory at every grade and level, and big scroll counts.
    const int worn[6][2] = {{10001, 11}, {204, 10}, {30001, 9}, {404, 7}, {504, 6}, {60001, 5}};
    for (int slot = 0; slot < 6; ++slot) Wear(slot, worn[slot][0], worn[slot][1], 120);
    UserEquipData& equip = UserData::Instance().EquipData();
    // Gives 24 different items, four for each of six kinds: n = 0 is item 101 at level 1, grade 1,
    // and n = 23 is item 604 at level 116, grade 2.
    for (int n = 0; n < 24; ++n) equip.AddInven((n % 6 + 1) * 100 + n / 6 + 1, 1 + n * 5, n % 11 + 1);
    // Kinds 0 to 4 get 999,999 down to 999,995, and the last gets 1, so wide and narrow counts
    // stand together.
    for (int kind = 0; kind < 6; ++kind) equip.SetScroll(kind, kind == 5 ? 1 : 999'999 - kind);
    lobby->bottomUI->OnClick_Menu(static_cast<int>(BottomUI::E_MENU::BATTLE));
    ASSERT_NO_FATAL_FAILURE(OpenTab());
    ASSERT_EQ(lobby->lobby_inven->GetInvenTiles().size(), equip.GetInvenList().size());
    Check("equip_tab_full", kLobby, kBars);

    lobby->lobby_inven->scroll->SetVerticalNormalizedPosition(0);
    Check("equip_tab_scrolled", kLobby, kBars);
}

INSTANTIATE_TEST_SUITE_P(Looks, EquipTabScreensTest, ::testing::ValuesIn(testing_support::AllLooks()),
                         testing_support::LookName);

}  // namespace
