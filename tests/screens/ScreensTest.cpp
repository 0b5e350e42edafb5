/*
 * Takes the real game through its battle HUD, popups, reward cells and lobby in each look, and
 * runs the screen check on every state. A test usually puts the game into a state, checks it under
 * a name, then sweeps table rows through the same popup to catch content that doesn't fit. Battle
 * units get an extra check against the HUD strips, made by UnitUiFaults. The last test turns to
 * the checker itself: it plants known faults and counts what is reported.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleEvents.h"
#include "battle/field/GameField.h"
#include "battle/GameScene.h"
#include "battle/hud/IngameUI.h"
#include "battle/units/Monster.h"
#include "battle/units/MonsterUI.h"
#include "battle/units/Player.h"
#include "battle/units/PlayerUI.h"
#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "core/Popup_Toast.h"
#include "data/TableManager.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "lobby/Lobby.h"
#include "profile/UserData.h"
#include "battle/popups/Popup_BallInfo.h"
#include "battle/popups/Popup_Clear.h"
#include "battle/popups/Popup_Clear_Relic.h"
#include "battle/popups/Popup_Clear_Select.h"
#include "battle/popups/Popup_Pause.h"
#include "battle/popups/Popup_RelicInfo.h"
#include "battle/popups/Popup_SpeedAds.h"
#include "core/RewardData.h"
#include "engine/ui/ScrollRect.h"
#include "popups/Popup_LevelUp.h"
#include "popups/Popup_Reward.h"
#include "profile/Item_Reward.h"
#include "support/BattleBot.h"
#include "support/GameSceneFixture.h"
#include "support/ScreenCheck.h"

namespace {

using namespace testing_support;
using engine::GameObject;
using engine::Rect;
using engine::Vec2;

// The units' bars, turn counters and status icons that a strip of the HUD covers or that are off the screen.
std::vector<std::string> UnitUiFaults(const GameScene& game, const IngameUI& hud,
                                      const std::vector<std::string>& strips) {
    // The bars are gathered first and measured afterwards. A monster's bar counts only while it is
    // active in the hierarchy, while the player's is taken whenever it exists.
    std::vector<const GameObject*> units;
    if (PlayerUI* ui = game.gameField->player->playerUI.Get()) units.push_back(ui->gameObject());
    for (const auto* lane : {&game.gameField->listMon_Ground, &game.gameField->listMon_Sky})
        for (Monster* m : *lane)
            if (MonsterUI* ui = m->GetMonsterUI(); ui && ui->gameObject()->activeInHierarchy())
                units.push_back(ui->gameObject());
    std::vector<std::string> faults;
    // Too few bars is a fault in itself; otherwise a field with no units would return an empty
    // list and pass.
    if (units.size() < 2) faults.push_back("the player and at least one monster show their bars");
    const Rect screen{0, 0, engine::Screen::width(), engine::Screen::height()};
    for (const GameObject* unit : units)
        for (const engine::Image* part : unit->GetComponentsInChildren<engine::Image>()) {
            // Each image is measured on its own, so the message names the exact part. One image
            // can add several faults: one for leaving the screen and one for each strip it
            // touches.
            const Rect box = OnScreen(*part->gameObject());
            const std::string where =
                unit->name() + "/" + part->gameObject()->PathFrom(unit) + " " + Describe(box);
            if (!Inside(box, screen)) faults.push_back(where + ": off the screen");
            // A strip that is absent or hidden covers nothing and is passed over.
            for (const std::string& strip : strips)
                if (const GameObject* s = hud.gameObject()->FindPath(strip); s && s->activeInHierarchy())
                    if (Overlap(box, OnScreen(*s))) faults.push_back(where + ": under " + strip);
        }
    return faults;
}

// The real game in its first battle, in one language on one screen size.
class ScreensTest : public testing_support::ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        StartInBattle();
    }
};

const std::vector<std::string> kPanel = {"Panel"};

TEST_P(ScreensTest, HudAndItsPopups) {
    IngameUI* hud = game->ingameUI.Get();
    ASSERT_TRUE(hud);
    const std::vector<std::string> strips = {"Parent_BattleUI/TopBar", "Parent_PlayerUI/BallCard",
                                             "Parent_BattleUI/NextMonster_Anchor/Next_MonsterInfo"};
    // The first stage (with the aiming hint), then an elite stage with a flying monster.
    for (const auto& [name, stage] : {std::pair{"hud", 0}, std::pair{"hud_sky", 10102}}) {
        // Stage 0 stands for staying where the battle began; any other value is loaded through
        // NextStage.
        if (stage) {
            game->NextStage(1, stage);
            Frames(120);
            // Without a monster in the sky lane the second picture would show nothing new, so the
            // test stops here.
            ASSERT_FALSE(game->gameField->listMon_Sky.empty()) << stage;
        }
        // Only the first two strips are checked as panels. The third, the next-monster display, is
        // used just for the overlap test on the units.
        Check(name, hud->gameObject()->name(), {strips[0], strips[1]});
        EXPECT_THAT(UnitUiFaults(*game, *hud, strips), ::testing::IsEmpty()) << name;
    }
    const auto& balls = TableManager::Data_Ball.infos.Rows();
    // Remembers the card's ball and level before the sweep overwrites them, with ball 1 as the
    // fallback when none is drawn.
    const int before = hud->ballInfo ? hud->ballInfo->GetIdx() : 1, level = hud->ballLevel;
    // Each ball takes three steps, one per level: i = 7 gives row 2 at level 2.
    Sweep("the ball card", hud->gameObject()->name() + "/Parent_PlayerUI/BallCard", balls.size() * 3,
          [&](size_t i) { hud->SetDrawBall(balls[i / 3].GetIdx(), static_cast<int>(i % 3) + 1); });
    hud->SetDrawBall(before, level);

    // The buttons are looked up when an entry runs, not when the list is built, so each tap acts
    // on the HUD as it is at that moment.
    const std::vector<std::pair<std::string, std::function<void()>>> popups = {
        {"Popup_Pause", [hud] { Tap(hud->gameObject()->FindPath("Parent_BattleUI/TopBar/Btn_Pause")); }},
        {"Popup_SpeedAds", [hud] { Tap(hud->gameObject()->FindPath("Parent_BattleUI/TopBar/Btn_Speed")); }},
        {"Popup_DeBuff_Info", [hud] { Tap(hud->gameObject()->FindPath("Parent_BattleUI/Btn_DebuffInfo")); }},
        {"Popup_BallInfo",
         [hud] { Tap(hud->gameObject()->FindPath("Parent_PlayerUI/BallCard/Btn_BallInfo")); }},
    };
    for (const auto& [name, show] : popups) {
        show();
        Check(name, name, kPanel);
        // The button opens this popup for the current ball only, so the other balls and levels are
        // shown by direct calls.
        if (name == "Popup_BallInfo")
            Sweep(name, name, balls.size() * 3, [&](size_t i) {
                pm->ShowPopup_BallInfo(balls[i / 3].GetIdx(), static_cast<int>(i % 3) + 1, false, nullptr);
            });
        // Closes the popup so that the next entry's tap is made on the uncovered HUD.
        CloseAll();
    }
}

TEST_P(ScreensTest, ClearChoices) {
    // Only the stage record is swapped. NextStage is not called, so the field and the player stay
    // those of the first battle.
    game->gameField->stageInfo = TableManager::Data_Stage.GetStageInfo(1, 10102);  // a stage with a relic
    ASSERT_TRUE(game->gameField->stageInfo);
    Player& player = *game->gameField->player;
    player.AddDmg(player.GetMaxHP() / 2, false, false);  // the heal is offered

    Battle().ShowPopup_Clear_Select();
    Check("Popup_Clear_Select", "Popup_Clear_Select", kPanel);
    auto* select = pm->FindPopup<Popup_Clear_Select>();
    ASSERT_TRUE(select);
    // A copy of the real offer, put back after the sweep so that the card tapped later belongs to
    // a choice the game made.
    const auto offered = select->list_NewBall;
    const auto& balls = TableManager::Data_Ball.infos.Rows();
    Sweep("Popup_Clear_Select", "Popup_Clear_Select", balls.size(), [&](size_t i) {
        // Three neighbouring rows wrap around at the end of the table: with 10 balls, i = 9 shows
        // rows 9, 0 and 1. Over the whole sweep every ball appears in each of the three card
        // places.
        select->list_NewBall = {&balls[i], &balls[(i + 1) % balls.size()], &balls[(i + 2) % balls.size()]};
        select->RedrawBall();
    });
    select->list_NewBall = offered;
    select->RedrawBall();
    // This rests on the damage dealt before the popup was opened.
    EXPECT_TRUE(Find("Popup_Clear_Select/Panel/Button_HP")->activeInHierarchy());
    TapPath("Popup_Clear_Select/Panel/Cards/Card0");
    Check("Popup_BallInfo_Card", "Popup_BallInfo", kPanel);
    CloseAll();

    Battle().ShowPopup_Clear_Upgrade();
    Check("Popup_Clear_Upgrade", "Popup_Clear_Upgrade", kPanel);
    // The upgrade popups form a chain: this button leads to the list, and an entry in the list
    // leads to the single ball. Each tap needs the popup before it, so CloseAll waits until the
    // end.
    TapPath("Popup_Clear_Upgrade/Panel/Button_Upgrade");
    Check("Popup_Clear_UpgradeList", "Popup_Clear_UpgradeList", kPanel);
    TapPath("Popup_Clear_UpgradeList/Panel/Scroll/Content/Item_UpgradeBall");
    Check("Popup_Clear_UpgradeBall", "Popup_Clear_UpgradeBall", kPanel);
    CloseAll();

    Battle().ShowPopup_Clear_Relic([] {});
    Check("Popup_Clear_Relic", "Popup_Clear_Relic", kPanel);
    auto* chest = pm->FindPopup<Popup_Clear_Relic>();
    ASSERT_TRUE(chest);
    const auto chestRelics = chest->list_Relic;
    // Taken by reference, so the pointers given to the chest lead into the table itself and not
    // into a local copy.
    const auto& relics = TableManager::Data_Relic.infos.Rows();
    Sweep("Popup_Clear_Relic", "Popup_Clear_Relic", relics.size(), [&](size_t i) {
        chest->list_Relic = {&relics[i], &relics[(i + 1) % relics.size()], &relics[(i + 2) % relics.size()]};
        chest->RedrawRelic();
    });
    // The chest's own relics return before the tap, so Relic0 opens one that was really offered.
    chest->list_Relic = chestRelics;
    chest->RedrawRelic();
    TapPath("Popup_Clear_Relic/Panel/Cards/Relic0");
    Check("Popup_RelicInfo", "Popup_RelicInfo", kPanel);
    Sweep("Popup_RelicInfo", "Popup_RelicInfo", relics.size(),
          [&](size_t i) { pm->ShowPopup_RelicInfo(relics[i].GetIdx(), true, [] {}); });
}

TEST_P(ScreensTest, RunEndAndNotices) {
    const std::string& toast = LocalizationManager::Instance().GetLocal("str_popup_term_toast");
    const std::vector<std::pair<std::string, std::function<void()>>> popups = {
        {"Popup_Failed", [] { Battle().ShowPopup_Failed(); }},
        {"Popup_Revive", [] { Battle().ShowPopup_Revive([] {}); }},
        {"Popup_Notice",
         [this] {
             pm->ShowPopup_Notice("", LocalizationManager::Instance().GetLocal("str_ingame_continue"));
         }},
        {"Popup_Clear", [] { Battle().ShowPopup_Clear(); }},  // last: it ends the run
    };
    for (const auto& [name, show] : popups) {
        show();
        Check(name, name, kPanel);
        CloseAll();
    }
    // The toast is kept out of the list above because it is looked up under Canvas_Popup and its
    // content is BG, not Panel.
    pm->ShowPopup_Toast(toast);
    Check("Popup_Toast", "Canvas_Popup/Popup_Toast", {"BG"});
}

TEST_P(ScreensTest, RewardCells) {
    // The clear popup serves as a host here: it supplies real reward cells in their real layout,
    // which the test then refills.
    pm->ShowPopup_Clear();
    Frames(40);
    auto* clear = pm->FindPopup<Popup_Clear>();
    ASSERT_TRUE(clear && clear->scroll);
    const std::vector<Item_Reward*> cells = clear->scroll->content->GetComponentsInChildren<Item_Reward>();
    // Two cells are needed, as the final picture fills both the first and the second.
    ASSERT_GE(cells.size(), 2u);
    // Every grade's frame and badge, the special marker and the longest amounts, in the first cell.
    std::vector<RewardData> rewards;
    for (int grade = 1; grade <= 11; ++grade) rewards.emplace_back(E_REWARD::EQUIP, 10001, BigInt(1), grade);
    for (int goods = 0; goods <= 4; ++goods) rewards.emplace_back(E_REWARD::GOODS, goods, BigInt(99999), 1);
    // Three billion is beyond the signed 32-bit limit of 2,147,483,647, so this also covers an
    // amount that a plain int could not hold.
    rewards.emplace_back(E_REWARD::GOODS, 0, BigInt(3'000'000'000), 1);
    rewards.emplace_back(E_REWARD::GOODS, 1, BigInt(123'456'789), 1);
    rewards.emplace_back(E_REWARD::EXP, 0, BigInt(99999), 1);
    rewards.emplace_back(E_REWARD::SCROLL, 99, BigInt(999), 1);
    // The same cell takes all 20 rewards in turn, so SetInfo also has to replace whatever the
    // previous kind left behind.
    Sweep("Item_Reward", "Popup_Clear", rewards.size(), [&](size_t i) { cells[0]->SetInfo(rewards[i]); });
    // A look with the badge and the marker.
    cells[0]->SetInfo(RewardData(E_REWARD::EQUIP, 10001, BigInt(1), 9));
    cells[1]->SetInfo(RewardData(E_REWARD::EQUIP, 101, BigInt(1), 5));
    Check("Item_Reward", "Popup_Clear", kPanel);
}

TEST_P(ScreensTest, Lobby) {
    Frames(200);  // past the first board's opening
    game->SetLobby(true);
    GameObject* root = Find("Canvas/Lobby");
    ASSERT_TRUE(root && root->activeInHierarchy());
    const std::vector<std::string> parts = {"TopBar", "BottomBar", "Panels/Panel_Battle/Chapter",
                                            "Panels/Panel_Battle/Btn_Start", "Panels/Panel_Battle/Side_Left",
                                            "Panels/Panel_Battle/Side_Right"};
    // A new player: locked tabs, no side buttons behind chapter progress.
    Check("lobby_new", "Canvas/Lobby", parts);
    // Later: the countdown runs, the side buttons and their dots show, every tab is open.
    UserData& user = UserData::Instance();
    user.SetMaxChapter(1);
    user.SetLevel(2);
    user.SetGoods(E_GOODS::GEM, 123456);
    user.SetGoods(E_GOODS::GOLD, 98'765'432);
    user.SetGoods(E_GOODS::ENERGY, 12);
    // 3599 seconds is one second short of an hour. The timer's label is asserted to be active
    // further down.
    user.SetEnergyTimer(3599, true);
    user.EquipData().AddInven(101, 1, 1);
    auto* lobby = root->GetComponent<Lobby>();
    ASSERT_TRUE(lobby);
    // The profile was changed behind the lobby's back, so it is set up and refreshed again before
    // its buttons are looked at.
    lobby->InitLobby();
    lobby->RefreshBattleTab();
    Frames(70);
    // The check names only the side column, so a missing button inside it could go unnoticed; this
    // and the next assertion make sure that the later state was reached.
    ASSERT_TRUE(Find("Canvas/Lobby/Panels/Panel_Battle/Side_Left/Btn_Offline")->activeInHierarchy());
    ASSERT_TRUE(Find("Canvas/Lobby/TopBar/Energy/Time")->activeInHierarchy());
    Check("lobby_battle", "Canvas/Lobby", parts);
    // Only the two bars are named for these tabs, since the other parts in the list above belong
    // to the battle panel.
    for (const char* tab : {"Btn_Shop", "Btn_Equip", "Btn_Skill"}) {
        TapPath(std::string("Canvas/Lobby/BottomBar/") + tab);
        Check(std::string("lobby_") + tab, "Canvas/Lobby", {"TopBar", "BottomBar"});
    }
}

TEST_P(ScreensTest, RewardAndLevelUp) {
    // A full grid of the widest amounts.
    std::vector<RewardData> rewards = {RewardData(E_REWARD::GOODS, 1, BigInt(123'456'789), 1),
                                       RewardData(E_REWARD::GOODS, 0, BigInt(99999), 1),
                                       RewardData(E_REWARD::GOODS, 2, BigInt(99999), 1),
                                       RewardData(E_REWARD::EXP, 0, BigInt(99999), 1),
                                       RewardData(E_REWARD::EQUIP, 10001, BigInt(1), 9),
                                       RewardData(E_REWARD::EQUIP, 101, BigInt(1), 5),
                                       RewardData(E_REWARD::SCROLL, 3, BigInt(999), 1),
                                       RewardData(E_REWARD::GOODS, 4, BigInt(99999), 1)};
    pm->ShowPopup_Reward(rewards);
    Frames(30);  // eight cells pop in 0.1 s apart
    Check("Popup_Reward", "Popup_Reward", kPanel);
    CloseAll();

    RewardDatas page;
    // The number after the reward type depends on that type: a goods kind for GOODS, an item idx
    // for EQUIP. That is why the enum is cast to int.
    page.AddRewardData(E_REWARD::GOODS, static_cast<int>(E_GOODS::GEM), BigInt(50), 1);
    page.AddRewardData(E_REWARD::GOODS, static_cast<int>(E_GOODS::ENERGY), BigInt(10), 1);
    pm->ShowPopup_LevelUp(39, page);
    Frames(40);  // past the page's first second
    Check("Popup_LevelUp", "Popup_LevelUp", kPanel);
}

INSTANTIATE_TEST_SUITE_P(Looks, ScreensTest, ::testing::ValuesIn(testing_support::AllLooks()),
                         testing_support::LookName);

// The check itself sees each kind of fault.
using ScreenCheckTest = testing_support::GameSceneTest;

TEST_F(ScreenCheckTest, SeesEveryKindOfFault) {
    ASSERT_TRUE(StartAccepted());
    GameObject* canvas = GameObject::Find("Canvas_Popup");
    ASSERT_TRUE(canvas);
    GameObject* panel = GameObject::Create("Panel", canvas);
    panel->transform().SetSizeDelta({320, 100});
    // Labels are children of the panel and placed relative to it, so moving the panel later moves
    // all of them.
    auto label = [panel](const std::string& name, const std::string& text, Vec2 at) {
        GameObject* o = GameObject::Create(name, panel);
        o->transform().SetSizeDelta({300, 40});
        o->transform().SetAnchoredPosition(at);
        o->AddComponent<engine::Text>()->SetText(text);
    };
    // Four labels make four faults: a raw text key, an unfilled placeholder, text too long for its
    // 300 by 40 rect, and Twin lying exactly over Placeholder. The other positions are 200 apart,
    // so no further overlap is added by their rects.
    label("Key", "str_ui_ok", {0, 200});
    label("Placeholder", "{0}", {0, -200});
    label("Long", "A label far too long for its little rect, in three lines", {0, 0});
    label("Twin", "Twin", {0, -200});
    Frames(2);
    EXPECT_THAT(ScreenFaults(*canvas, {"Panel"}), ::testing::SizeIs(4));
    panel->transform().SetAnchoredPosition({0, 2000});
    Frames(1);
    const auto faults = ScreenFaults(*canvas, {"Panel"});
    // Counts only messages that mention the screen, because faults in the texts themselves may
    // still be in the list after the move.
    EXPECT_EQ(std::count_if(faults.begin(), faults.end(),
                            [](const std::string& f) { return f.find("screen") != std::string::npos; }),
              5)
        << "the panel and its four labels are off the screen";
}

}  // namespace
