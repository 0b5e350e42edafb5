// The development tools exist only in development builds.
#ifdef PEG_DEV_TOOLS

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LogCapture.h"
#include "core/PopupManager.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyPopups.h"
#include "popups/Popup_Cheat.h"
#include "popups/Popup_Reward.h"
#include "profile/ProfileServices.h"
#include "profile/UserData.h"
#include "services/Orvel_SignIn.h"
#include "support/GameSceneFixture.h"

namespace {

// Stands in when no panel is open, so a failed lookup still reports a full path. It ends in a
// slash because section paths such as "Goods/Button_Add" are appended to it directly.
const std::string kPanel = "Canvas_Popup/parent_Front/Popup_Cheat/Panel/";

// The real lobby with the cheat panel opened by the key C; fields are filled by taps and typed text.
class CheatPanelTest : public testing_support::GameSceneTest {
  protected:
    // The popups shown at lobby start are hidden before the key is pressed, so the panel opens
    // over an empty popup stack. A failed ASSERT here makes gtest skip the test body, so the tests
    // can rely on pm and an open panel.
    void SetUp() override {
        GameSceneTest::SetUp();
        ASSERT_TRUE(StartInLobby());
        pm = PopupManager::Instance();
        ASSERT_TRUE(pm);
        pm->HideAllPopup();
        Frames(40);
        Key(engine::Key::C);
        ASSERT_TRUE(pm->FindPopup<Popup_Cheat>()) << "the key C opens the panel";
    }
    static void Key(engine::Key k) {
        engine::Input::Instance().InjectKey(k);
        Frames(2);
    }
    // Null covers both a missing object and an object without an input field. Type checks for it;
    // the tests that read a field directly count on the path being right.
    static engine::InputField* Field(const std::string& path) {
        engine::GameObject* o = Find(PanelRoot() + path);
        return o ? o->GetComponent<engine::InputField>() : nullptr;
    }
    // Worked out anew on each call, because the panel can be closed and reopened during a test and
    // its path depends on the canvas layer that holds it.
    static std::string PanelRoot() {
        // The popup canvas's layer that holds it.
        Popup_Cheat* p = PopupManager::Instance()->FindPopup<Popup_Cheat>();
        return p ? p->gameObject()->PathFrom(nullptr) + "/Panel/" : kPanel;
    }
    // Taps the field, types `text` and ends the edit with return, as a person would.
    static void Type(const std::string& path, const std::string& text) {
        // An ASSERT that fails in this helper leaves the helper alone; the calling test is marked
        // failed but runs on to its next line.
        engine::InputField* f = Field(path);
        ASSERT_TRUE(f) << path;
        // Cleared first, so the typed text replaces the old value instead of joining it.
        f->SetText("");
        Tap(f->gameObject());
        Frames(1);
        ASSERT_TRUE(f->isFocused()) << path;
        engine::Input::Instance().InjectText(text + "\n");
        Frames(2);
        // The field must hold exactly what was typed, without the return. This also shows that
        // text such as "12abc" reaches the panel unfiltered, so the refusal happens at the button.
        ASSERT_EQ(f->text(), text) << path;
    }
    static void Press(const std::string& path) {
        engine::GameObject* o = Find(PanelRoot() + path);
        ASSERT_TRUE(o && o->activeInHierarchy()) << path;
        Tap(o);
        Frames(2);
    }
    static std::string Clock() { return UserData::Instance().GetGameTime().ToText(); }
    PopupManager* pm = nullptr;
};

TEST_F(CheatPanelTest, KeyAndBattleTabButtonOpenAndClose) {
    // SetUp leaves the panel open, so this first press is the closing one.
    Key(engine::Key::C);
    Frames(30);
    EXPECT_FALSE(pm->FindPopup<Popup_Cheat>()) << "the key C closes an open panel";
    TapPath("Canvas/Lobby/Panels/Panel_Battle/Side_Right/Btn_Cheat");
    Frames(30);
    ASSERT_TRUE(pm->FindPopup<Popup_Cheat>()) << "the battle tab's button opens it";
    // The same entry point opens or closes depending on whether a panel is already there.
    LobbyPopups::Get().ShowPopup_Cheat();
    Frames(30);
    EXPECT_FALSE(pm->FindPopup<Popup_Cheat>()) << "the button's entry closes it again";
}

TEST_F(CheatPanelTest, GoodsSectionGrantsTakesAndZeroes) {
    UserData& user = UserData::Instance();
    user.SetGoods(E_GOODS::GEM, 10);
    user.SetGoods(E_GOODS::GOLD, 500);
    user.SetGoods(E_GOODS::SILVER_KEY, 4);
    // All six scroll kinds start at zero because the cases below compare absolute totals.
    for (int k = 0; k < 6; ++k) user.EquipData().SetScroll(k, 0);
    auto scrolls = [&] {
        int n = 0;
        for (int k = 0; k < 6; ++k) n += user.EquipData().GetScroll(k);
        return n;
    };
    // The cases build on each other: the amounts expected in a row are the totals left by all rows
    // up to it, so rows can't be reordered or removed alone.
    struct Case {
        const char* preset;  // a preset button, or null to type the type and index
        const char* type;
        const char* idx;
        const char* value;
        const char* button;
        int64_t gems, gold, silverKeys;
        // scroll2 is -1 where random scrolls may have landed on kind 2; the check of that kind is
        // then skipped and the total of all kinds is compared instead.
        int scroll2, scrollsTotal;
    };
    // Gems go from 10 to 110 with the first row. Scrolls go 0, 3, 6 and then 506, since a request
    // for 100000 random ones adds 500. Gold of 500 minus 999999 ends at 0.
    const Case cases[] = {
        {"Button_Gem", nullptr, nullptr, "100", "Button_Add", 110, 500, 4, 0, 0},
        {"Button_Gold", nullptr, nullptr, "-999999", "Button_Add", 110, 0, 4, 0, 0},  // not below none
        {nullptr, "4", "2", "3", "Button_Add", 110, 0, 4, 3, 3},                    // three of kind 2
        {nullptr, "4", "99", "3", "Button_Add", 110, 0, 4, -1, 6},                  // three random ones
        {nullptr, "4", "99", "100000", "Button_Add", 110, 0, 4, -1, 506},           // at most 500
        {"Button_SilverKey", nullptr, nullptr, "", "Button_Zero", 110, 0, 4, -1, 506},  // keys stay
        {nullptr, "0", "0", "x1", "Button_Add", 110, 0, 4, -1, 506},                // not a number
        {"Button_Gem", nullptr, nullptr, "", "Button_Zero", 0, 0, 4, -1, 506},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.preset ? c.preset : c.type) + " " + c.value + " " + c.button);
        if (c.preset) {
            Press(std::string("Goods/") + c.preset);
        } else {
            // Rows without a preset carry both a type and an index, so neither pointer is null
            // here.
            Type("Goods/InputField_Type", c.type);
            Type("Goods/InputField_Idx", c.idx);
        }
        Type("Goods/InputField_Value", c.value);
        Press(std::string("Goods/") + c.button);
        EXPECT_EQ(user.GetGoods(E_GOODS::GEM), c.gems);
        EXPECT_EQ(user.GetGoods(E_GOODS::GOLD), c.gold);
        EXPECT_EQ(user.GetGoods(E_GOODS::SILVER_KEY), c.silverKeys);
        if (c.scroll2 >= 0) {
            EXPECT_EQ(user.EquipData().GetScroll(2), c.scroll2);
        }
        EXPECT_EQ(scrolls(), c.scrollsTotal);
        // Random scrolls are shown in the reward popup, over the panel.
        const bool random = c.type && std::string(c.idx) == "99";
        // The null test on the type comes first in the line above, because preset rows have a null
        // index that must not become a string.
        Popup_Reward* reward = pm->FindPopup<Popup_Reward>();
        EXPECT_EQ(reward != nullptr, random);
        if (reward) {
            // The reward popup lies over the panel and has to be gone before the next row taps its
            // fields.
            reward->hidePopup();
            Frames(40);
        }
    }
    Press("Goods/Button_Scroll");
    EXPECT_EQ(Field("Goods/InputField_Type")->text(), "4") << "the scroll preset sets the type only";
    EXPECT_EQ(Field("Goods/InputField_Idx")->text(), "0");
    // Kind 2 got three scrolls in the third case and lost none since, so setting it to zero is a
    // visible change.
    Type("Goods/InputField_Idx", "2");
    Press("Goods/Button_Zero");
    EXPECT_EQ(user.EquipData().GetScroll(2), 0);

    // After the relaunch the profile is fetched again through Instance(), so the values come from
    // what was stored, not from the reference held above.
    GameScene* again = Relaunch();
    ASSERT_TRUE(again);
    EXPECT_EQ(UserData::Instance().GetGoods(E_GOODS::GEM), 0) << "the panel's changes are saved";
    EXPECT_EQ(UserData::Instance().EquipData().GetScroll(2), 0);
}

TEST_F(CheatPanelTest, NonNumericFieldsChangeNothingAndSaySo) {
    // Capturing starts before the first press, so both refusals are counted.
    LogCapture log;
    const int64_t gems = UserData::Instance().GetGoods(E_GOODS::GEM);
    const std::string clock = Clock();
    Press("Goods/Button_Gem");
    Type("Goods/InputField_Value", "12abc");
    Press("Goods/Button_Add");
    Type("Time/InputField_H", "soon");
    Press("Time/Button_Add");
    EXPECT_EQ(UserData::Instance().GetGoods(E_GOODS::GEM), gems);
    EXPECT_EQ(Clock(), clock);
    // One message for the goods value and one for the hours: two refused presses, two lines.
    EXPECT_EQ(log.Count("is not a whole number"), 2);
}

TEST_F(CheatPanelTest, EquipSectionAddsOnlyItemsOfTheTable) {
    UserEquipData& equip = UserData::Instance().EquipData();
    // Sizes are compared with this starting count, so the test doesn't depend on what the profile
    // already owns.
    const size_t before = equip.GetInvenList().size();
    Type("Equip/InputField_Idx", "99999");
    Type("Equip/InputField_Grade", "3");
    Type("Equip/InputField_Level", "5");
    Type("Equip/InputField_Value", "4");
    Press("Equip/Button_Add");
    EXPECT_EQ(equip.GetInvenList().size(), before) << "an index missing from the table adds nothing";
    // The index alone is retyped. Grade 3, level 5 and count 4 are still in their fields from the
    // refused attempt.
    Type("Equip/InputField_Idx", "101");
    Press("Equip/Button_Add");
    ASSERT_EQ(equip.GetInvenList().size(), before + 4);
    // New items are expected at the end of the list, so the four indexes from the old size onward
    // are the added ones.
    for (size_t i = before; i < before + 4; ++i) {
        const auto& item = equip.GetInvenList()[i];
        EXPECT_EQ(item->GetIdx(), 101);
        EXPECT_EQ(item->GetGrade(), 3);
        EXPECT_EQ(item->GetLevel(), 5);
        EXPECT_FALSE(item->IsEquip());
    }
    Type("Equip/InputField_Value", "-7");
    Press("Equip/Button_Add");
    EXPECT_EQ(equip.GetInvenList().size(), before + 4) << "a negative count adds nothing";
}

TEST_F(CheatPanelTest, TimeSectionMovesTheClockAndInitResetsIt) {
    UserData& user = UserData::Instance();
    const WallTime start = user.GetGameTime();
    Type("Time/InputField_D", "-1");
    Type("Time/InputField_H", "2");
    Press("Time/Button_Add");
    // One day back and two hours forward: -86400 + 7200 is a net move of -79200 seconds.
    EXPECT_EQ(user.GetGameTime().Seconds(), start.Seconds() - 86400 + 7200);
    const std::string label = Find(PanelRoot() + "Clock")->GetComponent<engine::Text>()->text();
    EXPECT_EQ(label, Clock()) << "the label shows the moved clock";
    // Long enough for a save to fall within these frames; that save is what corrects the clock.
    Frames(65);
    EXPECT_LE(std::abs(user.GetGameTime().Seconds() - ProfileServices::Now().Seconds()), 2)
        << "the next save moves a clock that is behind real time to now";

    // The largest signed 32-bit value in both fields. As days it is about 1.9e14 seconds, so the
    // sum can't be held in 32 bits and must stop at the maximum.
    Type("Time/InputField_D", "2147483647");
    Type("Time/InputField_H", "2147483647");
    Press("Time/Button_Add");
    EXPECT_EQ(user.GetGameTime(), WallTime::Max()) << "the clock saturates instead of wrapping";

    user.SetOfflineTime();  // the offline start now lies far ahead of real time
    Press("Time/Button_Init");
    // Read after the reset; the two seconds of tolerance cover real time passing between the two
    // readings.
    const WallTime now = ProfileServices::Now();
    EXPECT_LE(std::abs(user.GetGameTime().Seconds() - now.Seconds()), 2);
    EXPECT_EQ(user.GetOfflineDate(), user.GetGameTime()) << "a later offline start restarts at the clock";

    // The label follows the clock once a second.
    user.SetGameTime(now.AddSeconds(3600));
    // The clock was put an hour ahead, not back, because a save would pull a clock that is behind
    // to now, as checked above.
    Frames(65);
    EXPECT_EQ(Find(PanelRoot() + "Clock")->GetComponent<engine::Text>()->text(), Clock());
}

TEST_F(CheatPanelTest, UserIdSectionStoresTheCloudId) {
    // The field starts out filled with the current sign-in id.
    EXPECT_EQ(Field("UserID/InputField_ID")->text(), Orvel_SignIn::Instance().UserId());
    Type("UserID/InputField_ID", "tester_42");
    Press("UserID/Button_Set");
    // The id must reach both the stored preference and the sign-in service, which are read
    // separately.
    EXPECT_EQ(engine::Prefs::GetString("Editor_UserId", ""), "tester_42");
    EXPECT_EQ(Orvel_SignIn::Instance().EditorKey(), "tester_42");
}

}  // namespace

#endif
