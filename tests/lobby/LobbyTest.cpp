/*
 * Drives the real game from outside, by tapping scene paths and stepping frames, and checks how
 * the lobby reacts: starting, resuming or dropping a run, chapter choice, tab locks, alarm dots,
 * the top bar and the quit question. Most tests begin with StartInLobby, which launches once,
 * drops the run that launch made and restarts, leaving game, pm and lobby pointing into the
 * restarted game. They then write the UserData singleton directly, redraw the widget concerned or
 * let frames pass, and compare what is shown with the record. The helpers use fatal assertions, so
 * a caller with more steps to do wraps them in ASSERT_NO_FATAL_FAILURE.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/GameScene.h"
#include "battle/effects/EffectManager.h"
#include "battle/field/GameField.h"
#include "core/BigInt.h"
#include "core/GameUtil.h"
#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "core/Popup_Toast.h"
#include "data/TableManager.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/BottomUI.h"
#include "lobby/HudUI.h"
#include "lobby/Item_ChapterSelect.h"
#include "lobby/Lobby.h"
#include "lobby/Lobby_BattleInfo.h"
#include "lobby/Lobby_InvenInfo.h"
#include "support/BattleBot.h"
#include "support/GameSceneFixture.h"
#include "support/RecordingStore.h"

namespace {

using testing_support::RecordingStore;

const std::string kStart = "Canvas/Lobby/Panels/Panel_Battle/Btn_Start";

// The real game started a second time on a profile that has played: the lobby, or the continue notice.
class LobbyTest : public testing_support::GameSceneTest {
  protected:
    // The first launch, its run dropped, then a restart on that profile: the lobby.
    void StartInLobby() {
        ASSERT_TRUE(StartAccepted());
        // The stored run has to go before the restart: a run still on record makes the next start
        // raise the continue notice over the lobby.
        UserData::Instance().StageData().RemoveStageData();
        Relaunch();
    }
    // The game started again on the records as they stand.
    void Relaunch() {
        // The three cached pointers are taken again after each restart, so a widget fetched before
        // this call must not be used after it.
        game = GameSceneTest::Relaunch();
        ASSERT_TRUE(game);
        pm = PopupManager::Instance();
        lobby = Find("Canvas/Lobby")->GetComponent<Lobby>();
        // A fatal assertion leaves just this function, not the test, which is why callers with
        // further steps check for it.
        ASSERT_TRUE(lobby && lobby->hudUI && lobby->bottomUI && lobby->lobby_battle && lobby->lobby_inven);
    }
    // An open popup does not count against this: the continue notice can lie over the lobby and
    // the answer is still true.
    bool InLobby() const {
        return lobby->gameObject()->activeInHierarchy() && !game->gameField->gameObject()->activeInHierarchy();
    }
    bool FadeOn() const { return pm->spFade && pm->spFade->gameObject()->activeSelf(); }
    // Three conditions together: the field is shown, the cover has lifted and the bot finds the
    // field ready. It serves as the stop condition for FramesUntil after a start or a resume.
    bool InBattle() {
        return game->gameField->gameObject()->activeInHierarchy() && !FadeOn() &&
               testing_support::BattleBot(*game->gameField, *game->pegManager).IsReady();
    }
    // The toast's text after `tap`, or "" when none was shown.
    std::string ToastAfter(const std::function<void()>& tap) {
        Popup_Toast* toast = pm->popup_toast.Get();
        // A toast from an earlier tap may still be on screen. Blanking its text first makes such a
        // leftover read as "", so a non-empty result was set by this tap.
        toast->lbText->SetText("");
        tap();
        return toast->gameObject()->activeInHierarchy() ? toast->lbText->text() : "";
    }
    static int64_t Energy() { return UserData::Instance().GetGoods(E_GOODS::ENERGY); }
    static void EmptyEquipment() {
        UserEquipData& equip = UserData::Instance().EquipData();
        for (int slot = 0; slot < 6; ++slot)
            if (equip.GetEquip(static_cast<E_EQUIP_ORDER>(slot)))
                equip.SetEquip(static_cast<E_EQUIP_ORDER>(slot), nullptr, true);
        // This is a copy of the list, so removing items from the inventory does not disturb the
        // loop that walks it.
        const auto items = equip.GetInvenList();
        for (const auto& item : items) equip.RemoveInvenItem(item, true);
    }

    void RestartMidRunAndAnswer(bool yes);

    GameScene* game = nullptr;
    PopupManager* pm = nullptr;
    Lobby* lobby = nullptr;
};

// A restart in the middle of a run offers to continue it; yes resumes the stored stage, no drops the run.
void LobbyTest::RestartMidRunAndAnswer(bool yes) {
    game = StartAccepted();
    ASSERT_TRUE(game);
    game->NextStage(1, 10102);  // a run a few stages in
    ASSERT_EQ(UserData::Instance().StageData().GetStage(), 10102);
    // Relaunch also replaces game, so the checks below look at the restarted scene and not at the
    // one NextStage was called on.
    ASSERT_NO_FATAL_FAILURE(Relaunch());
    ASSERT_TRUE(InLobby()) << "a later start shows the lobby behind the notice";
    ASSERT_TRUE(Find("Popup_Notice") && Find("Popup_Notice")->activeInHierarchy());
    EXPECT_EQ(Find("Popup_Notice/Panel/Desc")->GetComponent<engine::Text>()->text(),
              LocalizationManager::Instance().GetLocal("str_ingame_continue"));
    // Read while the notice is still open, so the later comparison covers what the answer itself
    // costs.
    const int64_t energy = Energy();
    TapPath(yes ? "Popup_Notice/Panel/Button_Yes" : "Popup_Notice/Panel/Button_No");
    if (yes) {
        // Waits at most 300 frames for the battle to become ready; the stage checks would mean
        // nothing while the cover is still down.
        ASSERT_TRUE(FramesUntil([this] { return InBattle(); }, 60 * 5));
        EXPECT_EQ(UserData::Instance().StageData().GetStage(), 10102) << "the stored stage is resumed";
        EXPECT_EQ(game->gameField->GetStageInfo()->GetStage(), 10102);
        EXPECT_FALSE(lobby->gameObject()->activeInHierarchy());
        EXPECT_EQ(Energy(), energy) << "continuing costs nothing";
    } else {
        // The extra 60 frames give a battle started by mistake the time to show itself before the
        // lobby is checked.
        Frames(60);
        EXPECT_TRUE(InLobby());
        EXPECT_FALSE(UserData::Instance().StageData().IsReloadStage()) << "declining drops the run";
    }
}

TEST_F(LobbyTest, RestartMidRunThenContinueResumesTheRun) {
    RestartMidRunAndAnswer(true);
}

TEST_F(LobbyTest, RestartMidRunThenDeclineDropsTheRun) {
    RestartMidRunAndAnswer(false);
}

TEST_F(LobbyTest, StartFromTheBattleTabPaysOnceInTheCommitOfTheRun) {
    // Installed ahead of the first launch, so the profile is written through the recording store
    // from the start.
    RecordingStore* rec = RecordingStore::Install();
    ASSERT_NO_FATAL_FAILURE(StartInLobby());
    ASSERT_TRUE(InLobby());
    EXPECT_FALSE(Find("Popup_Notice")) << "no run was stored";
    EXPECT_EQ(lobby->bottomUI->selectMenu, BottomUI::E_MENU::BATTLE);
    const int64_t energy = Energy();
    const int use = TableManager::GetDefineValueInt(Table_Define::energy_stage_use);
    ASSERT_GE(energy, use);
    // The goods labels are indexed 0 for gems, 1 for gold and 2 for energy; the energy label also
    // shows the maximum after a slash.
    EXPECT_EQ(lobby->hudUI->lbGoods[2]->text(),
              std::to_string(energy) + " / " +
                  std::to_string(TableManager::GetDefineValueInt(Table_Define::energy_max)));

    // The game's frame loop commits each frame's writes; step it the same way.
    engine::Prefs::Flush();
    // Writes left over from the restart have just been flushed, so the commits from this index on
    // belong to the two taps and what follows them.
    const size_t before = rec->commits.size();
    TapPath(kStart);
    TapPath(kStart);  // again, while the cover falls
    ASSERT_TRUE(FramesUntil(
        [this] {
            // Flushing at each poll keeps the writes of different moments in different commits.
            // One flush at the end could merge them all, and the checks for a single payment and a
            // shared commit would pass whatever the order of writes.
            engine::Prefs::Flush();
            return InBattle();
        },
        60 * 5));
    EXPECT_EQ(Energy(), energy - use) << "two taps pay once";
    EXPECT_EQ(UserData::Instance().StageData().GetStage(), 101);
    // Holds the indices of the commits that carry the goods record. Any write of that record
    // counts, so a second save of the wallet during the start would fail the size check too.
    std::vector<size_t> payments;
    for (size_t i = before; i < rec->commits.size(); ++i)
        if (rec->commits[i].count("Save_GoodsData")) payments.push_back(i);
    ASSERT_EQ(payments.size(), 1u) << "the energy is written once";
    EXPECT_TRUE(rec->commits[payments[0]].count("Save_StageData")) << "payment and run record commit together";

    const int timer = UserData::Instance().GetEnergyTimer();
    // The start itself takes some time, so a few seconds may already be gone. With a charge time
    // of 300, for instance, 296 to 300 would pass.
    EXPECT_GT(timer, TableManager::GetDefineValueInt(Table_Define::energy_charge_time) - 5)
        << "the recharge started with the paid start";
    // The one-second updates in these tests get 70 frames, so 150 frames leave room for two of
    // them and the timer must have dropped.
    Frames(150);
    EXPECT_LT(UserData::Instance().GetEnergyTimer(), timer) << "the recharge counts down";
}

TEST_F(LobbyTest, TooLittleEnergyOrALockedChapterStartsNothing) {
    ASSERT_NO_FATAL_FAILURE(StartInLobby());
    Lobby_BattleInfo& tab = *lobby->lobby_battle;
    struct Case {
        const char* name;
        int energy;
        int chapter;
    };
    // The cost comes from the table, so the "one short" row stays exactly one below it when the
    // table is retuned.
    const int use = TableManager::GetDefineValueInt(Table_Define::energy_stage_use);
    for (const Case& c : {Case{"one short", use - 1, 1}, Case{"none", 0, 1}, Case{"chapter not reached", 30, 3}}) {
        SCOPED_TRACE(c.name);
        UserData::Instance().SetGoods(E_GOODS::ENERGY, c.energy);
        UserData::Instance().SetSelectChapter(c.chapter);
        // The records were changed behind the tab's back, so it has to read them again before the
        // tap.
        tab.SetInfo();
        const std::string toast = ToastAfter([] { TapPath(kStart); });
        // A start that was wrongly accepted would need time to drop the cover and change screens;
        // the checks wait for it.
        Frames(60);
        EXPECT_EQ(Energy(), c.energy) << "nothing is spent";
        EXPECT_TRUE(InLobby());
        EXPECT_FALSE(FadeOn());
        EXPECT_FALSE(UserData::Instance().StageData().IsReloadStage());
        EXPECT_EQ(toast, "") << "the refusal is silent";
    }
    // This looks at the state the last row left behind, so the row with the chapter not reached
    // has to stay last in the list.
    EXPECT_FALSE(tab.btnStart->interactable()) << "a chapter not reached shows a start it refuses";
}

TEST_F(LobbyTest, ArrowsClampToTheTableAndAStoredChapterOutOfItIsPulledBack) {
    ASSERT_NO_FATAL_FAILURE(StartInLobby());
    Lobby_BattleInfo& tab = *lobby->lobby_battle;
    const int last = TableManager::Data_Chapter.GetMaxChapter();
    const std::string arrows = "Canvas/Lobby/Panels/Panel_Battle/";
    // The choice stands at chapter 1 here, so the left arrow has nowhere to go.
    TapPath(arrows + "Btn_Left");
    EXPECT_EQ(tab.selectChapter, 1);
    // From chapter 1 it takes last - 1 taps to reach the end, so three taps are left over to push
    // against it. With 10 chapters that is 12 taps, 9 that move and 3 that must do nothing.
    for (int i = 0; i < last + 2; ++i) TapPath(arrows + "Btn_Right");
    EXPECT_EQ(tab.selectChapter, last);
    EXPECT_EQ(UserData::Instance().GetSelectChapter(), last) << "the arrows store the choice";
    EXPECT_EQ(tab.lbChapter->text(), LocalizationManager::Instance().GetLocal("str_chapter") + " " +
                                         std::to_string(last));
    TapPath(arrows + "Btn_Left");
    EXPECT_EQ(tab.selectChapter, last - 1);
    // One value above the table and two below it. 99 must come back as the last chapter, 0 and -5
    // as chapter 1; the first needs a table of fewer than 99 chapters.
    for (const int stored : {99, 0, -5}) {
        UserData::Instance().SetSelectChapter(stored);
        tab.SetInfo();
        EXPECT_EQ(tab.selectChapter, stored > last ? last : 1) << stored;
        EXPECT_EQ(UserData::Instance().GetSelectChapter(), tab.selectChapter) << "the record is repaired";
    }
}

TEST_F(LobbyTest, TabLocksFollowTheProfile) {
    ASSERT_NO_FATAL_FAILURE(StartInLobby());
    UserData& user = UserData::Instance();
    BottomUI& bar = *lobby->bottomUI;
    EmptyEquipment();
    user.SetExp(0);
    user.SetLevel(1);
    bar.RedrawButton();
    const std::string lockMenu = LocalizationManager::Instance().GetLocal("str_toast_lock_menu");
    const std::string lockEquip = LocalizationManager::Instance().GetLocal("str_toast_lock_equip");
    // The order has to match the values of BottomUI::E_MENU, because one index picks the button
    // name here, the icon in list_imageMenu and the panel in list_lobbyInfo.
    const std::vector<std::string> tabs = {"Btn_Shop", "Btn_Equip", "Btn_Battle", "Btn_Skill"};
    struct Case {
        const char* name;
        int exp, level;
        bool ownsItem;
        BottomUI::E_MENU tab;
        // A reference, so each row has to name a string that outlives the table. A literal in a
        // row would bind to a temporary that is gone by the time the loop reads it.
        const std::string& toast;  // "" when the tab opens
    };
    const std::string open;
    // The rows pin two separate rules. Shop and skill open with any experience or a level above 1,
    // so (5, 1) and (0, 2) both pass while (0, 1) does not. Equipment looks just at ownership:
    // level 7 without an item stays locked, and one item opens it at level 1.
    const std::vector<Case> cases = {
        {"new player: shop", 0, 1, false, BottomUI::E_MENU::SHOP, lockMenu},
        {"new player: skill", 0, 1, false, BottomUI::E_MENU::SKILL, lockMenu},
        {"new player: equipment", 0, 1, false, BottomUI::E_MENU::EQUIP, lockEquip},
        {"no item at any level", 50, 7, false, BottomUI::E_MENU::EQUIP, lockEquip},
        {"level 1 with experience: shop", 5, 1, false, BottomUI::E_MENU::SHOP, open},
        {"higher level: skill", 0, 2, false, BottomUI::E_MENU::SKILL, open},
        {"one item owned: equipment", 0, 1, true, BottomUI::E_MENU::EQUIP, open},
        {"one item owned: shop still waits", 0, 1, true, BottomUI::E_MENU::SHOP, lockMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row builds its profile from nothing, so an item added for one row cannot unlock a
        // tab in the next.
        EmptyEquipment();
        if (c.ownsItem) user.EquipData().AddInven(101, 1, 1);
        user.SetExp(c.exp);
        user.SetLevel(c.level);
        // Goes back to the battle tab first, since a locked tap is recognised by the selection
        // staying there.
        bar.OnClick_Menu(static_cast<int>(BottomUI::E_MENU::BATTLE));
        ASSERT_EQ(bar.selectMenu, BottomUI::E_MENU::BATTLE);
        // The lock icon is checked before the tap, so the bar must be redrawn for the new profile
        // by now.
        bar.RedrawButton();
        const auto i = static_cast<size_t>(c.tab);
        const bool locked = !c.toast.empty();
        EXPECT_EQ(bar.list_imageMenu[i]->sprite->name == "Pictoicon_Lock", locked) << "the icon shows the lock";
        EXPECT_EQ(ToastAfter([&] { TapPath("Canvas/Lobby/BottomBar/" + tabs[i]); }), c.toast);
        EXPECT_EQ(bar.selectMenu, locked ? BottomUI::E_MENU::BATTLE : c.tab);
        EXPECT_EQ(lobby->list_lobbyInfo[i]->activeSelf(), !locked) << "the panel opens with its tab";
        // Index 2 is the battle panel. It stays up when the tap is refused and closes when another
        // tab opens.
        EXPECT_EQ(lobby->list_lobbyInfo[2]->activeSelf(), locked);
    }
    // The selected tab again changes nothing.
    EXPECT_EQ(ToastAfter([] { TapPath("Canvas/Lobby/BottomBar/Btn_Battle"); }), "");
    // The last row leaves the shop locked, so battle was already the selected tab when it was
    // tapped again. A last row that opens a tab would turn this into an ordinary switch.
    EXPECT_EQ(bar.selectMenu, BottomUI::E_MENU::BATTLE);
    EXPECT_TRUE(lobby->list_lobbyInfo[2]->activeSelf());
}

TEST_F(LobbyTest, EquipmentDotsCountMergeableItems) {
    ASSERT_NO_FATAL_FAILURE(StartInLobby());
    UserEquipData& equip = UserData::Instance().EquipData();
    Lobby_InvenInfo& inven = *lobby->lobby_inven;
    struct Item {
        int idx, grade;
    };
    // One question to IsEquipAlarm: does an item of this kind and grade have what it needs to
    // merge?
    struct Query {
        int idx, grade;
        bool alarm;
    };
    // What the rows establish: three of the same idx and grade raise the alarm, the worn one
    // included, so 1 worn + 2 owned passes and 1 + 1 does not. Grade 5 needs two grade 4 items of
    // its slot, and grade 4 needs one other grade 4; in both cases the idx may differ. Three of
    // grade 7 raise nothing.
    struct Case {
        const char* name;
        std::vector<Item> equipped, owned;
        bool dots;
        std::vector<Query> queries;
    };
    // 101 to 104 are weapons, one slot type.
    const std::vector<Case> cases = {
        {"one worn and two owned of a kind", {{101, 2}}, {{101, 2}, {101, 2}}, true, {{101, 2, true}}},
        {"one worn and one owned", {{101, 2}}, {{101, 2}}, false, {{101, 2, false}}},
        {"three owned of a kind", {}, {{102, 1}, {102, 1}, {102, 1}}, true, {{102, 1, true}, {102, 2, false}}},
        {"grade 5 with two grade 4 of its slot", {}, {{101, 5}, {102, 4}, {103, 4}}, true, {{101, 5, true}}},
        {"grade 4 with another grade 4", {}, {{101, 4}, {104, 4}}, true, {{104, 4, true}}},
        {"a lone grade 4", {}, {{101, 4}}, false, {{101, 4, false}}},
        {"three of grade 7", {}, {{101, 7}, {101, 7}, {101, 7}}, false, {{101, 7, false}}},
        {"three of grade 5, no grade 4", {}, {{101, 5}, {101, 5}, {101, 5}}, false, {{101, 5, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyEquipment();
        for (const Item& i : c.owned) equip.AddInven(i.idx, 1, i.grade);
        // Worn items all go into the weapon slot, so a row can list one at most; a second would
        // take the place of the first.
        for (const Item& i : c.equipped) {
            auto item = std::make_shared<EquipData>();
            item->SetData(i.idx, 1, i.grade, true);
            equip.SetEquip(E_EQUIP_ORDER::WEAPON, item, true);
        }
        // The dot on the bottom bar is read after this recount, which has to follow the changes to
        // the inventory.
        inven.CheckEquipAlarm();
        EXPECT_EQ(lobby->bottomUI->spStatAlarm->gameObject()->activeSelf(), c.dots);
        for (const Query& q : c.queries)
            EXPECT_EQ(inven.IsEquipAlarm(q.idx, q.grade), q.alarm) << q.idx << " grade " << q.grade;
    }
}

TEST_F(LobbyTest, ShopDotWaitsForTheFirstExperience) {
    ASSERT_NO_FATAL_FAILURE(StartInLobby());
    UserData& user = UserData::Instance();
    engine::GameObject* dot = lobby->bottomUI->spShopAlarm->gameObject();
    struct Case {
        const char* name;
        int exp, level, silverKeys;
        bool dot;
    };
    // In each row the key count points the other way from the expected dot: one key and no dot, no
    // keys and a dot. A dot that followed the keys alone would fail all three.
    for (const Case& c : {Case{"new player with a key", 0, 1, 1, false}, Case{"after the first run", 10, 1, 0, true},
                          Case{"level 2 without keys", 0, 2, 0, true}}) {
        SCOPED_TRACE(c.name);
        user.SetExp(c.exp);
        user.SetLevel(c.level);
        user.SetGoods(E_GOODS::SILVER_KEY, c.silverKeys);
        Frames(70);  // the one-second scheduler redraws it while the lobby shows
        EXPECT_EQ(dot->activeSelf(), c.dot);
    }
}

TEST_F(LobbyTest, TopBarShowsTheProfileAndAFullGaugeAtTheTopLevel) {
    ASSERT_NO_FATAL_FAILURE(StartInLobby());
    UserData& user = UserData::Instance();
    HudUI& hud = *lobby->hudUI;
    user.SetGoods(E_GOODS::GEM, 1234);
    user.SetGoods(E_GOODS::GOLD, 5'600'000);
    user.SetGoods(E_GOODS::ENERGY, 7);
    // No redraw is called between setting the goods and reading the labels, so the labels have to
    // follow the record by themselves.
    EXPECT_EQ(hud.lbGoods[0]->text(), "1234");
    EXPECT_EQ(hud.lbGoods[1]->text(), GameUtil::ConvertNumberToShort(BigInt(5'600'000)));
    EXPECT_EQ(hud.lbGoods[2]->text(), "7 / " + std::to_string(TableManager::GetDefineValueInt(Table_Define::energy_max)));
    user.SetEnergyTimer(65, true);
    Frames(70);
    EXPECT_TRUE(hud.lbEnergyTime->gameObject()->activeSelf());
    // The timer keeps running during the 70 frames, so the label is compared with the time left
    // now and not with the 65 set above.
    EXPECT_EQ(hud.lbEnergyTime->text(), GameUtil::ConvertRemainTime(user.GetEnergyTimer()));
    user.SetEnergyTimer(0, true);
    Frames(70);
    EXPECT_FALSE(hud.lbEnergyTime->gameObject()->activeSelf()) << "no countdown without a recharge";

    for (int level : {1, 3}) {
        user.SetLevel(level);
        // The level is set first because the experience needed depends on it. Halving an odd
        // number rounds down, 51 gives 25 and a gauge of 0.49, which the 0.02 tolerance absorbs.
        user.SetExp(user.GetNextExp() / 2);
        hud.RedrawLevel();
        Frames(40);
        EXPECT_NEAR(hud.spLevelGauge->fillAmount, 0.5f, 0.02f) << level;
        EXPECT_EQ(hud.lbLevel->text(), std::to_string(level));
    }
    // At the top level the experience needed is 0, so a plain ratio of 40 / 0 would be infinite
    // and 0 / 0 not a number. The gauge has to treat this level on its own and come out at exactly
    // 1.
    user.SetLevel(TableManager::Data_Level.GetMaxLevel());
    user.SetExp(40);
    ASSERT_EQ(user.GetNextExp(), 0);
    hud.RedrawLevel();
    Frames(40);
    EXPECT_FALSE(std::isnan(hud.spLevelGauge->fillAmount));
    EXPECT_FLOAT_EQ(hud.spLevelGauge->fillAmount, 1.0f) << "the top level's gauge is full";
}

TEST_F(LobbyTest, RunRewardsFlyOntoTheTopBar) {
    ASSERT_NO_FATAL_FAILURE(StartInLobby());
    EffectManager* effects = EffectManager::Instance();
    ASSERT_TRUE(effects);
    HudUI& hud = *lobby->hudUI;
    // Counts the pooled images that are switched on and carry the given sprite; idle pool entries
    // and empty references add nothing.
    auto flying = [effects](const std::string& sprite) {
        int n = 0;
        for (const auto& img : effects->list_ImagePool)
            n += img && img->gameObject()->activeSelf() && img->sprite && img->sprite->name == sprite;
        return n;
    };
    // The number of icons follows the amount up to five: 37 gold shows 5 coins, 3 gold shows 3 and
    // 0 shows none.
    struct Case {
        int gold, exp;
        int coins, stars;
    };
    for (const Case& c : {Case{37, 12, 5, 5}, Case{3, 0, 3, 0}, Case{0, 0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.gold) + " gold, " + std::to_string(c.exp) + " exp");
        UserData::Instance().SetGoods(E_GOODS::GOLD, UserData::Instance().GetGoods(E_GOODS::GOLD) + c.gold);
        // Setting the gold has already refreshed the label, so a marker is put over it. If the
        // landing coins redraw the label the marker goes; with no gold it has to survive.
        hud.lbGoods[1]->SetText("-");
        game->SetIngameReward(c.gold, c.exp, false);
        // One frame is enough to launch the icons and too short for them to land, so this is the
        // moment to count them.
        Frames(1);
        EXPECT_EQ(flying("Icon_Coin"), c.coins);
        EXPECT_EQ(flying("Icon_Exp"), c.stars);
        Frames(180);
        EXPECT_EQ(flying("Icon_Coin") + flying("Icon_Exp"), 0) << "every icon landed";
        EXPECT_EQ(hud.lbGoods[1]->text(), c.gold > 0 ? GameUtil::ConvertNumberToShort(BigInt(
                                                             UserData::Instance().GetGoods(E_GOODS::GOLD)))
                                                     : "-")
            << "the landing coins redraw the gold, and no gold redraws nothing";
        EXPECT_FALSE(pm->objTouchBlock->activeSelf());
    }
}

TEST_F(LobbyTest, ChapterCardsShowTheLockAndGrowTowardTheCentre) {
    // This test needs just a canvas to hang a card on, so it stops at the first launch; game, pm
    // and lobby stay null here.
    ASSERT_TRUE(StartAccepted());
    engine::GameObject* card = engine::GameObject::Create("Card", Find("Canvas"));
    engine::GameObject* lock = engine::GameObject::Create("Lock", card);
    auto* item = card->AddComponent<Item_ChapterSelect>();
    item->spImg = card->AddComponent<engine::Image>();
    item->spLock = lock->AddComponent<engine::Image>();
    // Unlocked comes first, so the second pass shows that the lock and the dark tint are switched
    // on for a card that had neither.
    for (const bool active : {true, false}) {
        item->SetChapter(2, active);
        EXPECT_EQ(item->GetChapter(), 2);
        EXPECT_EQ(item->spImg->sprite ? item->spImg->sprite->name : "", "Icon_Stage_2");
        EXPECT_EQ(lock->activeSelf(), !active);
        EXPECT_FLOAT_EQ(item->spImg->color.r, active ? 1.0f : 0.3f);
    }
    struct Case {
        // The rows fit a straight fall with the distance from the centre: 1.5 at 0, 1.25 at 210
        // and 1.0 from 420 on. For x 960 and scroll 0 the distance is 960 - 750 = 210, hence 1.25;
        // for x 1000 and scroll -250 it is 0, hence 1.5.
        float x, scroll, scale;
    };
    // The centre is where the card's x plus the content's x is 750.
    for (const Case& c : {Case{750, 0, 1.5f}, Case{1000, -250, 1.5f}, Case{960, 0, 1.25f}, Case{540, 0, 1.25f},
                          Case{1170, 0, 1.0f}, Case{2000, 0, 1.0f}, Case{0, 0, 1.0f}}) {
        card->transform().SetLocalPosition({c.x, 0, 0});
        item->RedrawPosScale(c.scroll);
        EXPECT_NEAR(card->transform().localScale().x, c.scale, 1e-4f) << c.x << " " << c.scroll;
        EXPECT_NEAR(card->transform().localScale().y, c.scale, 1e-4f);
    }
}

TEST_F(LobbyTest, BackKeyInTheLobbyAsksToQuit) {
    ASSERT_NO_FATAL_FAILURE(StartInLobby());
    engine::Input::Instance().InjectKey(engine::Key::Back);
    // The key is injected as input, so frames have to pass before the game reads it and opens the
    // notice.
    Frames(3);
    ASSERT_TRUE(Find("Popup_Notice") && Find("Popup_Notice")->activeInHierarchy());
    EXPECT_EQ(Find("Popup_Notice/Panel/Desc")->GetComponent<engine::Text>()->text(),
              LocalizationManager::Instance().GetLocal("str_exit"));
    EXPECT_FALSE(Find("Popup_Pause")) << "no pause outside a battle";
    // White has a red part of 1, so the red channel alone is enough to tell the two apart.
    const engine::Color c = Find("Popup_Notice/Panel/Desc")->GetComponent<engine::Text>()->color;
    EXPECT_LT(c.r, 0.5f) << "the question is drawn in its dark colour key, not white";
}

}  // namespace
