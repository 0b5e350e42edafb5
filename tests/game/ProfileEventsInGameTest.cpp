/*
 * Plays profile changes through the running game scene and checks that they show up at once: a
 * relic taken in battle, experience that raises the level, and a save bundle loaded back. The
 * relic test loops over the relic table: a new run, a snapshot, taps through the relic choice,
 * then a second snapshot to compare. The other two tests change the UserData singleton directly
 * and then watch popups, lobby and labels. `game` has to be set from StartAccepted before the
 * helpers that use it, and FreshRunWithout needs `bot` as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/board/PegManager.h"
#include "battle/popups/Popup_Clear_Relic.h"
#include "battle/field/GameField.h"
#include "battle/hud/IngameUI.h"
#include "battle/units/Player.h"
#include "core/PopupManager.h"
#include "core/Popup_Toast.h"
#include "popups/Popup_LevelUp.h"
#include "data/TableManager.h"
#include "engine/ui/Text.h"
#include "profile/GameManager.h"
#include "support/BattleBot.h"
#include "support/GameSceneFixture.h"

namespace {

// What the battle screen shows that a relic may change at once.
struct Shown {
    int hp = 0, maxHp = 0, trashMax = 0, pegDurable = 0;
    std::string nor, cri, removeCount;
};

class ProfileEventsInGameTest : public testing_support::GameSceneTest {
  protected:
    // Numbers come from the player and the peg manager, texts from the labels, so a value that
    // changed without its label being redrawn can be told apart. The texts are copies and keep
    // their content when the labels change later.
    Shown Read() const {
        Shown s;
        Player& p = *game->gameField->player;
        s.hp = p.GetHP();
        s.maxHp = p.GetMaxHP();
        s.trashMax = game->pegManager->GetTrashMaxCount();
        s.pegDurable = game->pegManager->GetPegDurable();
        IngameUI& ui = *game->ingameUI;
        s.nor = ui.lbBall_Nor->text();
        s.cri = ui.lbBall_Cri->text();
        s.removeCount = ui.lbRemoveCount->text();
        return s;
    }
    // A fresh run at its first ball, owning every relic but `relic`, so the relic choice offers it alone.
    void FreshRunWithout(int relic) {
        PopupManager::Instance()->HideAllPopup();
        Frames(3);
        UserData::Instance().StageData().RemoveStageData();
        game->StartGame(1, 101, false);
        ASSERT_TRUE(bot->WaitReady(600));
        // A reference, so the run's own list is edited in place; with the 25 table rows the test
        // expects, 24 relics end up owned.
        auto& relics = UserData::Instance().StageData().GetList_Relic();
        relics.clear();
        for (const auto& info : TableManager::Data_Relic.infos.Rows())
            if (info.idx != relic) relics.push_back(info.idx);
        // The list was filled directly, so the ball labels are redrawn here; otherwise the
        // `before` snapshot could hold texts from before these relics were owned, and the
        // comparison would not isolate the one taken.
        game->ingameUI->RedrawBall();
    }
    // Takes the one relic on offer the way the player does: its card, then its add button.
    void TakeOfferedRelic() {
        bool closed = false;
        PopupManager::Instance()->ShowPopup_Clear_Relic([&closed] { closed = true; });
        Frames(30);
        TapPath("Popup_Clear_Relic/Panel/Cards/Relic0");
        Frames(30);
        TapPath("Popup_RelicInfo/Panel/AddBall/Button_Add");
        Frames(30);
        EXPECT_TRUE(closed) << "taking the relic closes the choice";
    }
    // The expected label text, computed from the ball's data at its current level and not from the
    // label, so a stale label cannot confirm itself.
    std::string BallNor() const {
        IngameUI& ui = *game->ingameUI;
        return std::to_string(ui.ballInfo->GetAtk(ui.ballLevel));
    }
    std::string BallCri() const {
        IngameUI& ui = *game->ingameUI;
        return std::to_string(ui.ballInfo->GetCri(ui.ballLevel));
    }

    GameScene* game = nullptr;
    // A pointer because it can be built only once the scene is loaded: it takes the scene's field
    // and peg manager.
    std::unique_ptr<testing_support::BattleBot> bot;
};

// Every relic, taken through the relic choice in a running battle: the ones with an immediate effect show
// it in the same run, and with each the battle goes on to the next shot.
TEST_F(ProfileEventsInGameTest, EveryRelicTakenInBattleActsInThatRun) {
    game = StartAccepted();
    ASSERT_TRUE(game);
    DrawOnlyScreenshots();
    bot = std::make_unique<testing_support::BattleBot>(*game->gameField, *game->pegManager);
    ASSERT_TRUE(bot->WaitReady(600));
    // Pins the table size, so a relic added to the table fails here first. Without a case of its
    // own in the switch it would merely run through the default checks.
    ASSERT_EQ(TableManager::Data_Relic.infos.size(), 25u);

    std::vector<int> relicIdx;
    for (const auto& info : TableManager::Data_Relic.infos.Rows()) relicIdx.push_back(info.idx);
    for (int relic : relicIdx) {
        SCOPED_TRACE("relic " + std::to_string(relic));
        FreshRunWithout(relic);
        // No shot is fired between the two snapshots, so a difference between them comes from
        // taking the relic.
        const Shown before = Read();
        TakeOfferedRelic();
        ASSERT_TRUE(UserData::Instance().StageData().IsRelic(relic));
        const Shown after = Read();
        switch (relic) {
            case 101: {
                const int gain = GameManager::GetRelicValue(101);
                // With a gain of 0 the two equalities below would hold even if the relic did
                // nothing. Current and maximum HP must rise by the same amount: a gain of 10 turns
                // 50 of 50 into 60 of 60.
                ASSERT_GT(gain, 0);
                EXPECT_EQ(after.maxHp, before.maxHp + gain);
                EXPECT_EQ(after.hp, before.hp + gain);
                // The next stage keeps the raised maximum instead of writing the old one back.
                game->NextStage(1, 102);
                ASSERT_TRUE(bot->WaitReady(600));
                EXPECT_EQ(game->gameField->player->GetMaxHP(), before.maxHp + gain);
                break;
            }
            case 102:
                // Both checks are needed: the first proves the text changed, the second that it
                // changed to the value the ball data now gives.
                EXPECT_NE(after.nor, before.nor);
                EXPECT_EQ(after.nor, BallNor()) << "the ball card shows the raised attack";
                break;
            case 103:
                EXPECT_NE(after.cri, before.cri);
                EXPECT_EQ(after.cri, BallCri());
                break;
            case 207:
                EXPECT_NE(after.nor, before.nor);
                EXPECT_NE(after.cri, before.cri);
                EXPECT_EQ(after.nor, BallNor());
                EXPECT_EQ(after.cri, BallCri());
                break;
            case 208:
                EXPECT_EQ(after.trashMax, before.trashMax + 1);
                // No peg has been removed in the fresh run, so the label starts at zero: a maximum
                // of 3 before the relic must read "0 / 4" after it.
                EXPECT_EQ(after.removeCount, "0 / " + std::to_string(before.trashMax + 1));
                break;
            case 301:
                EXPECT_EQ(before.pegDurable, 0);
                EXPECT_EQ(after.pegDurable, GameManager::GetAbilityValue(107));
                // Rules out a match of 0 with 0 in the line above.
                EXPECT_GT(after.pegDurable, 0);
                break;
            default:
                EXPECT_EQ(after.maxHp, before.maxHp);
                EXPECT_EQ(after.trashMax, before.trashMax);
                break;
        }
        bot->Shoot({0.5f, -2.0f, 0});
        // The limit is 3600 here against 600 elsewhere, because the whole shot and what follows it
        // must play out before the bot is ready again.
        EXPECT_TRUE(bot->WaitReady(60 * 60)) << "the battle goes on after the relic";
    }
}

TEST_F(ProfileEventsInGameTest, LevelUpReachesTheScreen) {
    game = StartAccepted();
    ASSERT_TRUE(game);
    UserData& user = UserData::Instance();
    // Read before the experience is added; the popup text is later compared with this level plus
    // one, not with the level finally reached.
    const int level = user.GetLevel();
    user.AddExp(1000000);
    // The result popups' way back: the run's rewards land and the level-up check runs.
    game->SetIngameReward(0, 0, false);
    // Fatal, because without a gained level there would be no popup to wait for.
    ASSERT_GT(user.GetLevel(), level);
    // One level-up popup, its first page the first level gained.
    ASSERT_TRUE(FramesUntil([] { return PopupManager::Instance()->FindPopup<Popup_LevelUp>() != nullptr; }));
    auto* popup = PopupManager::Instance()->FindPopup<Popup_LevelUp>();
    EXPECT_TRUE(popup->gameObject()->activeInHierarchy());
    EXPECT_NE(popup->lbLevelDesc->text().find(std::to_string(level + 1)), std::string::npos)
        << popup->lbLevelDesc->text();
}

TEST_F(ProfileEventsInGameTest, CloudRestoreRestartsTheGame) {
    game = StartAccepted();
    ASSERT_TRUE(game);
    UserData& user = UserData::Instance();
    // Taken before the gold is added, so loading it must undo the 500 and bring the wallet back to
    // 0.
    const std::string bundle = user.ConvertSaveData();
    user.AddGoods(E_GOODS::GOLD, 500, true);
    ASSERT_TRUE(user.SetLoadData(bundle));
    EXPECT_EQ(user.GetGoods(E_GOODS::GOLD), 0) << "the restored wallet";
    PopupManager* pm = PopupManager::Instance();
    EXPECT_TRUE(pm->popup_Splash->activeSelf()) << "the game restarts behind the splash";
    Frames(90);
    EXPECT_FALSE(pm->popup_Splash->activeSelf());
    EXPECT_TRUE(game->isLoadComplete);
    ASSERT_TRUE(game->lobby);
    EXPECT_TRUE(game->lobby->activeInHierarchy()) << "the restart ends in the lobby";
    EXPECT_FALSE(game->gameField->gameObject()->activeInHierarchy());
    EXPECT_EQ(Find("Canvas/Lobby/TopBar/Gold/Text")->GetComponent<engine::Text>()->text(), "0")
        << "the top bar shows the restored wallet";
    TapPath("Canvas/Lobby/Panels/Panel_Battle/Btn_Start");
    // The bot is made after the restart and the tap, from the field and peg manager the scene
    // holds by then.
    testing_support::BattleBot restarted(*game->gameField, *game->pegManager);
    EXPECT_TRUE(restarted.WaitReady(600)) << "and a battle started from the lobby takes a shot again";
}

}  // namespace
