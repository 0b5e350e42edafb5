#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "battle/board/Ball.h"
#include "battle/board/E_BALL.h"
#include "battle/field/GameField.h"
#include "battle/hud/IngameUI.h"
#include "battle/board/PegManager.h"
#include "battle/board/Peg_Map.h"
#include "battle/units/Player.h"
#include "core/PopupBase.h"
#include "core/PopupManager.h"
#include "data/TableManager.h"
#include "data/Table_Stage.h"
#include "engine/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "battle/popups/Popup_Clear.h"
#include "battle/popups/Popup_Failed.h"
#include "popups/Popup_IntroCartoon.h"
#include "popups/Popup_LevelUp.h"
#include "popups/Popup_Unlock_Chapter.h"
#include "core/GameUtil.h"
#include "lobby/HudUI.h"
#include "lobby/Lobby.h"
#include "profile/Save_UserData.h"
#include "profile/SavedRecord.h"
#include "support/BattleBot.h"
#include "support/GameSceneFixture.h"

namespace {

enum class Choice { NewBall, Redraw, Upgrade, Heal, Relic };
enum class Road { Stage, Relic, Fire };

// What the player wants of one run: how it should end, and whether to take the boost and the pause.
struct RunPlan {
    enum class Death { None, NoReviveOffered, DeclineRevive, AcceptRevive } death = Death::None;
    int dieFromStage = 1;  // the n-th stage of the run where the player starts to be worn down
    bool speedAndPause = false;
};

// What one run showed the player.
struct RunSeen {
    std::vector<int> stages;
    bool reviveOffered = false, failed = false, cleared = false;
    int shownGold = -1;  // on the result popup
    int hudGold = -1;    // on the HUD when the result popup opened
    int64_t goldBefore = 0, goldAfter = 0;
    int energySpent = -1;  // by the start of the next run from the battle tab
    bool countdownRunning = false;
};

// Plays whole runs from the first launch by touches: the bot shoots, and the pilot taps the buttons of
// whatever popup is on top. The test only decides what the player wants and, for the deaths, wears the
// player down to 1 HP before the monsters act, so that a death comes on cue.
class ChapterRunTest : public testing_support::GameSceneTest {
  protected:
    static constexpr int kMaxFrames = 60 * 60 * 40;

    bool Shows(const std::string& path) const {
        engine::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    static int Number(const engine::Text* label) {
        std::string digits;
        for (char c : label->text())
            if (c >= '0' && c <= '9') digits += c;
        return digits.empty() ? -1 : std::stoi(digits);
    }
    int64_t Gold() const { return UserData::Instance().GetGoods(E_GOODS::GOLD); }
    bool Taken(Choice c) const { return choices.count(c) && choices.at(c) > 0; }

    // Answers the popup on top. False when it is one the pilot does not know.
    bool AnswerPopup(PopupBase* top, const RunPlan& plan, RunSeen& seen) {
        const std::string name = top->gameObject()->name();
        Player& player = *game->gameField->player;
        if (name == "Popup_Clear_Select") {
            if (!Taken(Choice::Redraw) && Shows("Popup_Clear_Select/Panel/Button_Refresh")) {
                ++choices[Choice::Redraw];
                TapPath("Popup_Clear_Select/Panel/Button_Refresh");
            } else if (Shows("Popup_Clear_Select/Panel/Button_HP") &&
                       (!Taken(Choice::Heal) || player.GetHP() * 5 < player.GetMaxHP() * 4)) {
                ++choices[Choice::Heal];
                TapPath("Popup_Clear_Select/Panel/Button_HP");
            } else {
                TapPath("Popup_Clear_Select/Panel/Cards/Card0");
            }
        } else if (name == "Popup_BallInfo") {
            ++choices[Choice::NewBall];
            TapPath("Popup_BallInfo/Panel/AddBall/Button_Add");
        } else if (name == "Popup_Clear_Upgrade") {
            if (Shows("Popup_Clear_Upgrade/Panel/Button_HP") && player.GetHP() * 5 < player.GetMaxHP() * 4) {
                ++choices[Choice::Heal];
                TapPath("Popup_Clear_Upgrade/Panel/Button_HP");
            } else if (!upgradeListEmpty) {
                TapPath("Popup_Clear_Upgrade/Panel/Button_Upgrade");
            } else {
                TapPath("Popup_Clear_Upgrade/Panel/Button_Close");
            }
        } else if (name == "Popup_Clear_UpgradeList") {
            engine::GameObject* content = Find("Popup_Clear_UpgradeList/Panel/Scroll/Content");
            if (content && content->childCount() > 0) {
                Tap(content->GetChild(0));
            } else {
                upgradeListEmpty = true;
                TapPath("Popup_Clear_UpgradeList/Panel/Button_Close");
            }
        } else if (name == "Popup_Clear_UpgradeBall") {
            ++choices[Choice::Upgrade];
            TapPath("Popup_Clear_UpgradeBall/Panel/Button_Upgrade");
        } else if (name == "Popup_Clear_Relic") {
            TapPath("Popup_Clear_Relic/Panel/Cards/Relic0");
        } else if (name == "Popup_RelicInfo") {
            ++choices[Choice::Relic];
            TapPath("Popup_RelicInfo/Panel/AddBall/Button_Add");
        } else if (name == "Popup_Pause") {
            ++pauses;
            EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the pause holds the battle";
            TapPath("Popup_Pause/Panel/Button_Resume");
        } else if (name == "Popup_SpeedAds") {
            TapPath("Popup_SpeedAds/Panel/Button_Speed");
            speedBoosts += engine::Time::timeScale() == 2.0f;
        } else if (name == "Popup_Revive") {
            seen.reviveOffered = true;
            const bool accept = plan.death == RunPlan::Death::AcceptRevive;
            TapPath(accept ? "Popup_Revive/Panel/Button_Ads" : "Popup_Revive/Panel/Button_Close");
            if (accept) {
                ++revivesTaken;
                EXPECT_EQ(player.GetHP(), player.GetMaxHP() / 2) << "the ad revive gives half the HP";
                wearDown = false;
            }
        } else if (name == "Popup_Failed" || name == "Popup_Clear") {
            const bool clear = name == "Popup_Clear";
            (clear ? seen.cleared : seen.failed) = true;
            seen.shownGold = clear ? static_cast<Popup_Clear*>(top)->rewardGold
                                   : static_cast<Popup_Failed*>(top)->rewardGold;
            seen.hudGold = Number(game->ingameUI->lbGold.Get());
            Screenshot(clear ? "run_chapter_clear" : "run_failed_end");
            TapPath(name + "/Panel/Button_OK");
            resultTapped = true;
        } else if (name == "Popup_IntroCartoon") {
            // Panel by panel to the end button, as a reader would.
            auto* comic = static_cast<Popup_IntroCartoon*>(top);
            if (comic->isAni) {
                testing_support::BattleBot::Frame();
            } else if (Shows("Popup_IntroCartoon/Button_End")) {
                TapPath("Popup_IntroCartoon/Button_End");
            } else {
                ++comicTaps;
                TapPath("Popup_IntroCartoon/Button_Touch");
            }
        } else if (name == "Popup_Unlock_Chapter") {
            if (static_cast<Popup_Unlock_Chapter*>(top)->isAni) {
                testing_support::BattleBot::Frame();
                return true;
            }
            Screenshot("lobby_chapter_unlock");
            TapPath("Popup_Unlock_Chapter/Button_Touch");
        } else if (name == "Popup_LevelUp") {
            // Back in the lobby the run's experience pages up its level-ups; a page takes taps after a second.
            if (!static_cast<Popup_LevelUp*>(top)->isHide) {
                testing_support::BattleBot::Frame();
                return true;
            }
            ++levelUpPages;
            Screenshot("lobby_level_up");
            Tap(top->gameObject());
        } else {
            ADD_FAILURE() << "the pilot does not know " << name;
            return false;
        }
        return true;
    }

    // The road the player aims the road ball at: the first kind not taken yet, else the first stage road.
    int PickRoad(const TableInfo::StageInfo& stage) const {
        // A worn-down player looks for the road that hurts.
        if (wearDown && fireTries < 4)
            for (int r = 0; r < 3; ++r) {
                E_ROAD_TYPE t = stage.GetClearRoadType(r);
                if (t == E_ROAD_TYPE::FIRE || (t == E_ROAD_TYPE::RELIC && game->gameField->isRelicReward))
                    return r;
            }
        for (Road want : {Road::Relic, Road::Fire})
            if (!roads.count(want))
                for (int r = 0; r < 3; ++r) {
                    E_ROAD_TYPE t = stage.GetClearRoadType(r);
                    if ((want == Road::Relic && t == E_ROAD_TYPE::RELIC && !game->gameField->isRelicReward) ||
                        (want == Road::Fire && t == E_ROAD_TYPE::FIRE))
                        return r;
                }
        for (int r = 0; r < 3; ++r)
            if (stage.GetClearRoadType(r) == E_ROAD_TYPE::STAGE) return r;
        return 1;
    }

    // Plays one run to its result popup and past it, back to the lobby and into the next run from the battle
    // tab. False when it stalls.
    bool PlayRun(const RunPlan& plan, RunSeen& seen) {
        testing_support::BattleBot bot(*game->gameField, *game->pegManager);
        auto& run = UserData::Instance().StageData();
        seen.goldBefore = Gold();
        wearDown = false;
        upgradeListEmpty = false;
        resultTapped = false;
        int hudTaps = 0;
        struct PendingRoad {
            bool on = false;
            int stage = 0, relicChoices = 0;
        } road;
        PopupBase* answered = nullptr;
        int settle = 0;
        auto resolveRoad = [&] {
            if (!road.on) return;
            road.on = false;
            if (run.GetStage() != road.stage)
                ++roads[Road::Stage];
            else if (choices[Choice::Relic] > road.relicChoices)
                ++roads[Road::Relic];
            else
                ++roads[Road::Fire];
        };
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            if (resultTapped && pm->OpenPopups().empty() && InLobby() && !FadeOn()) {
                seen.goldAfter = Gold();
                return BackInTheLobby(bot, seen);
            }
            // A cleared chapter empties the run record before its popup shows.
            if (!resultTapped && run.GetStage() != 0 &&
                (seen.stages.empty() || seen.stages.back() != run.GetStage())) {
                seen.stages.push_back(run.GetStage());
                fireTries = 0;
                stageShots = 0;
                upgradeListEmpty = false;
                if (plan.death != RunPlan::Death::None && !seen.reviveOffered && !seen.failed &&
                    static_cast<int>(seen.stages.size()) >= plan.dieFromStage)
                    wearDown = true;
            }
            bombsSeen = std::max(bombsSeen, game->pegManager->GetBombCount());
            const auto popups = pm->OpenPopups();
            if (!popups.empty()) {
                // Queued popups wait hidden in the list: the player sees the newest shown one.
                PopupBase* top = popups.back();
                for (PopupBase* p : popups)
                    if (p->gameObject()->activeSelf()) top = p;
                const std::string name = top->gameObject()->name();
                if (top != answered && (shownOrder.empty() || shownOrder.back() != name)) shownOrder.push_back(name);
                if (name == "Popup_Revive" || name == "Popup_Failed") resolveRoad();
                // Let it open before touching it, as a player would.
                const bool result = name == "Popup_Clear" || name == "Popup_Failed";
                if (top != answered && ++settle < (result ? 150 : 20)) {
                    testing_support::BattleBot::Frame();
                    continue;
                }
                settle = 0;
                answered = top;
                if (!AnswerPopup(top, plan, seen)) return false;
                continue;
            }
            answered = nullptr;
            // A player waits for the black cover to lift before aiming.
            if (!bot.IsReady() || (pm->spFade && pm->spFade->gameObject()->activeSelf())) {
                testing_support::BattleBot::Frame();
                continue;
            }
            resolveRoad();
            // The pause, then the speed offer, on the second stage.
            if (plan.speedAndPause && hudTaps < 2 && seen.stages.size() >= 2) {
                Tap((hudTaps++ == 0 ? game->ingameUI->btnPause : game->ingameUI->btnSpeed)->gameObject());
                continue;
            }
            Player& player = *game->gameField->player;
            if (wearDown && player.GetHP() > 1) player.AddDmg(player.GetHP() - 1, false, false);
            if (game->pegManager->ball->GetIdx() == E_BALL::ROAD) {
                const TableInfo::StageInfo* stage = game->gameField->GetStageInfo();
                if (!stage) return false;
                road = {true, run.GetStage(), choices[Choice::Relic]};
                static constexpr float kExitX[] = {-2.4f, 0.0f, 2.4f};
                const int pick = PickRoad(*stage);
                fireTries += stage->GetClearRoadType(pick) != E_ROAD_TYPE::STAGE;
                bot.Shoot({kExitX[pick], -6.25f, 0});
                ++roadShots;
            } else if (plan.speedAndPause && seen.stages.size() == 1 && stageShots == 2 && !pictured) {
                PictureAShot();
            } else {
                bot.PlayUntil([] { return false; }, 1);
                ++shots;
                ++stageShots;
            }
        }
        ADD_FAILURE() << "the run did not end; stages " << seen.stages.size();
        return false;
    }

    bool InLobby() const { return Shows("Canvas/Lobby") && !game->gameField->gameObject()->activeInHierarchy(); }
    bool FadeOn() const { return pm->spFade && pm->spFade->gameObject()->activeSelf(); }

    // The top bar shows what the saved records hold; then the next run starts from the battle tab.
    bool BackInTheLobby(testing_support::BattleBot& bot, RunSeen& seen) {
        Frames(120);  // the run's coins land on the top bar
        ::Save_UserData saved;
        EXPECT_EQ(SavedRecord::Load(saved), RecordLoad::Loaded);
        const HudUI& hud = *Find("Canvas/Lobby")->GetComponent<Lobby>()->hudUI;
        EXPECT_EQ(hud.lbGoods[0]->text(), std::to_string(saved.goods.Get(static_cast<int>(E_GOODS::GEM))));
        EXPECT_EQ(hud.lbGoods[1]->text(),
                  GameUtil::ConvertNumberToShort(BigInt(saved.goods.Get(static_cast<int>(E_GOODS::GOLD)))));
        EXPECT_EQ(hud.lbGoods[2]->text(),
                  std::to_string(saved.goods.Get(static_cast<int>(E_GOODS::ENERGY))) + " / " +
                      std::to_string(TableManager::GetDefineValueInt(Table_Define::energy_max)));
        EXPECT_EQ(hud.lbLevel->text(), std::to_string(saved.level));
        Screenshot("run_back_in_lobby");
        auto& user = UserData::Instance();
        const int64_t energy = user.GetGoods(E_GOODS::ENERGY);
        const bool tickMayRecharge = user.GetEnergyTimer() > 0 && user.GetEnergyTimer() < 10;
        TapPath("Canvas/Lobby/Panels/Panel_Battle/Btn_Start");
        TapPath("Canvas/Lobby/Panels/Panel_Battle/Btn_Start");  // a second tap while the cover falls
        if (!FramesUntil([&] { return !FadeOn() && bot.IsReady(); }, 60 * 10)) {
            ADD_FAILURE() << "the battle tab did not start the next run";
            return false;
        }
        if (!tickMayRecharge) seen.energySpent = static_cast<int>(energy - user.GetGoods(E_GOODS::ENERGY));
        // Energy above its maximum (rewards may bring it there) starts no recharge.
        seen.countdownRunning = user.GetEnergyTimer() > 0 || user.IsEnergyMax();
        const auto* first = TableManager::Data_Stage.GetStageFirstInfo(user.GetSelectChapter());
        EXPECT_TRUE(first && user.StageData().GetStage() == first->GetStage())
            << "the chosen chapter starts at its first stage";
        return true;
    }

    // One shot with pictures of the aim, of the ball among the pegs and of the turn that follows it.
    void PictureAShot() {
        pictured = true;
        auto& input = engine::Input::Instance();
        const engine::Vec3 launch = game->pegManager->GetMap()->GetStartPos();
        const engine::Vec3 aim{launch.x - 1.2f, launch.y - 2.5f, 0};
        input.InjectPointerDown(testing_support::BattleBot::ScreenPoint(aim));
        Frames(2);
        input.InjectPointerMove(testing_support::BattleBot::ScreenPoint(aim + engine::Vec3{0.1f, 0.2f, 0}));
        Frames(2);
        Screenshot("battle_aiming");
        input.InjectPointerUp(testing_support::BattleBot::ScreenPoint(aim + engine::Vec3{0.1f, 0.2f, 0}));
        Frames(40);
        Screenshot("battle_ball_in_play");
        FramesUntil([this] { return !game->pegManager->ball->IsShoot(); }, 60 * 20);
        Frames(90);
        Screenshot("battle_turn");
        ++shots;
    }

    GameScene* game = nullptr;
    PopupManager* pm = nullptr;
    std::map<Choice, int> choices;
    std::map<Road, int> roads;
    int shots = 0, roadShots = 0, bombsSeen = 0, pauses = 0, speedBoosts = 0, levelUpPages = 0;
    bool wearDown = false, upgradeListEmpty = false, resultTapped = false;
    int fireTries = 0;
    int comicTaps = 0;
    std::vector<std::string> shownOrder;  // each popup as it came on top
    int revivesTaken = 0;
    int stageShots = 0;
    bool pictured = false;  // road shots this stage aimed at a road that is not a stage
};

TEST_F(ChapterRunTest, FromTheFirstLaunchThroughLostRunsToAClearedChapter) {
    engine::Random::Seed(20261227);
    DrawOnlyScreenshots();
    std::string error;
    ASSERT_TRUE(engine::Scene::Load("GameScene", &error)) << error;
    ASSERT_TRUE(FramesUntil([] { return engine::GameObject::Find("Popup_Term") != nullptr; }));
    Frames(20);
    Tap(engine::GameObject::Find("Popup_Term")->FindPath("Panel/Button_Yes"));
    game = GameScene::Instance();
    ASSERT_TRUE(game && FramesUntil([this] { return game->isLoadComplete; }));
    pm = PopupManager::Instance();
    ASSERT_TRUE(UserData::Instance().IsFirstGame());

    // The first game never offers the ad revive.
    RunSeen first;
    ASSERT_TRUE(PlayRun({RunPlan::Death::NoReviveOffered, 2, false}, first));
    EXPECT_TRUE(first.failed);
    EXPECT_FALSE(first.reviveOffered);
    EXPECT_GE(first.stages.size(), 2u);

    RunSeen second;
    ASSERT_TRUE(PlayRun({RunPlan::Death::DeclineRevive, 1, false}, second));
    EXPECT_TRUE(second.reviveOffered);
    EXPECT_TRUE(second.failed) << "a declined revive ends the run";

    // The bot is no expert: a run it loses after its revive is played again, as a player would.
    std::vector<RunSeen> later;
    while (later.size() < 4 && (later.empty() || !later.back().cleared)) {
        later.emplace_back();
        ASSERT_TRUE(PlayRun({RunPlan::Death::AcceptRevive, 2, later.size() == 1}, later.back()));
    }
    const RunSeen& last = later.back();
    ASSERT_TRUE(last.cleared) << "runs played " << later.size();
    EXPECT_FALSE(last.failed);
    EXPECT_EQ(last.stages.front(), 101);
    EXPECT_EQ(last.stages.back(), 1000110) << "the chapter ends with its boss stage";
    EXPECT_GT(revivesTaken, 0);

    // Each result granted what its popup and the HUD showed, once.
    std::vector<const RunSeen*> runs{&first, &second};
    for (const RunSeen& r : later) runs.push_back(&r);
    for (const RunSeen* r : runs) {
        EXPECT_GE(r->shownGold, 0);
        EXPECT_EQ(r->hudGold, r->shownGold) << "the popup shows the gold the HUD counted";
        EXPECT_EQ(r->goldAfter - r->goldBefore, r->shownGold);
        if (r->energySpent >= 0) {
            EXPECT_EQ(r->energySpent, TableManager::GetDefineValueInt(Table_Define::energy_stage_use))
                << "the start from the battle tab pays once";
        }
        EXPECT_TRUE(r->countdownRunning) << "the energy recharge runs after a paid start below the maximum";
    }
    Frames(300);
    EXPECT_EQ(Gold(), last.goldAfter) << "nothing is granted twice";
    EXPECT_TRUE(game->gameField->gameObject()->activeInHierarchy()) << "the last start began a new run";
    ::Save_UserData saved;
    ASSERT_EQ(SavedRecord::Load(saved), RecordLoad::Loaded);
    EXPECT_EQ(saved.goods.Get(static_cast<int>(E_GOODS::GOLD)), Gold());
    EXPECT_GE(saved.maxChapter, 1);
    EXPECT_EQ(saved.exp, UserData::Instance().GetExp());
    EXPECT_EQ(saved.level, UserData::Instance().GetLevel());

    for (Choice c : {Choice::NewBall, Choice::Redraw, Choice::Upgrade, Choice::Heal, Choice::Relic})
        EXPECT_GT(choices[c], 0) << "choice " << static_cast<int>(c);
    for (Road r : {Road::Stage, Road::Relic, Road::Fire})
        EXPECT_GT(roads[r], 0) << "road " << static_cast<int>(r);
    EXPECT_GT(bombsSeen, 0) << "a bomb went off";
    EXPECT_EQ(pauses, 1);
    EXPECT_GT(levelUpPages, 0) << "a level-up page showed in the lobby";
    EXPECT_EQ(speedBoosts, 1);

    // The comic came first and once; the clear announced chapter 2 before its level-ups.
    ASSERT_FALSE(shownOrder.empty());
    EXPECT_EQ(shownOrder.front(), "Popup_IntroCartoon");
    EXPECT_EQ(std::count(shownOrder.begin(), shownOrder.end(), "Popup_IntroCartoon"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("IntroCartoon"), Popup_IntroCartoon::kSeen);
    const auto unlock = std::find(shownOrder.begin(), shownOrder.end(), "Popup_Unlock_Chapter");
    ASSERT_NE(unlock, shownOrder.end()) << "the first clear of chapter 1 opens chapter 2";
    EXPECT_EQ(std::count(shownOrder.begin(), shownOrder.end(), "Popup_Unlock_Chapter"), 1);
    ASSERT_NE(unlock + 1, shownOrder.end());
    EXPECT_EQ(*(unlock + 1), "Popup_LevelUp") << "the clear's level-ups follow the chapter unlock";
    EXPECT_EQ(*(unlock - 1), "Popup_Clear");
    EXPECT_EQ(UserData::Instance().GetSelectChapter(), 2);
}

}  // namespace
