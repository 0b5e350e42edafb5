// The real game over broken design data and runs that cannot go on: the start-up says which file is
// broken, a run that cannot be built or shown ends with a message, and a choice that cannot be offered is
// skipped. Each test runs over a copy of the assets (links to the shipped files) with one file replaced.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "battle/board/Ball.h"
#include "battle/board/E_BALL.h"
#include "core/GameResources.h"
#include "core/LocalizationManager.h"
#include "core/Popup_Toast.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Text.h"
#include "support/AssetLinks.h"
#include "support/BattleBot.h"
#include "support/GameSceneFixture.h"

namespace {

namespace fs = std::filesystem;

// A number no double holds: the JSON library raises an out-of-range error, not a syntax error.
constexpr const char* kHugeNumber = "1.5e+9999";

std::string RunRecord(int stage, const std::string& balls = R"([{"idx":1,"level":1},{"idx":2,"level":1}])",
                      int hp = 100, bool firstGame = false) {
    return R"({"chapter":1,"stage":)" + std::to_string(stage) + R"(,"reward_Exp":0,"reward_Gold":0,"hp":)" +
           std::to_string(hp) +
           R"(,"maxHp":100,"atk":0,"isRevive":false,"isEquipRevive":false,"isFirstGame":)" +
           (firstGame ? "true" : "false") + R"(,"list_Ball":)" + balls + R"(,"list_Relic":[]})";
}

class BrokenDataTest : public testing_support::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        overlay_ = fs::temp_directory_path() / ("broken_assets_" + std::to_string(::getpid()));
        fs::remove_all(overlay_);
        testing_support::LinkAssets(engine::Resources::Root(), overlay_);
        engine::Resources::SetRoot(overlay_);
        engine::Templates::Clear();
        GameResources::RemovePopupAll();
    }
    void TearDown() override {
        GameSceneTest::TearDown();
        engine::Resources::SetRoot({});
        engine::Templates::Clear();
        GameResources::RemovePopupAll();
        fs::remove_all(overlay_);
    }
    // Replaces one asset file ("Prefabs/Popup/Popup_Clear.json") of the copy.
    void Replace(const std::string& file, const std::string& text) {
        fs::remove(overlay_ / file);
        std::ofstream(overlay_ / file) << text;
    }
    // A template that parses up to a number too large for a double.
    void BreakTemplate(const std::string& file) {
        Replace(file,
                R"({"name": "Broken", "transform": {"position": [)" + std::string(kHugeNumber) + ", 0, 0]}}");
    }

    // Starts with the terms accepted and `record` stored as the run (accepting the continue offer), and
    // waits for the first ball.
    GameScene* StartRun(const std::string& record) {
        if (!record.empty()) engine::Prefs::SetString("Save_StageData", record);
        GameScene* game = StartAccepted();
        if (!game) return nullptr;
        if (!record.empty()) {
            EXPECT_TRUE(FramesUntil([] {
                return Find("Canvas_Popup") && engine::GameObject::Find("Popup_Notice");
            })) << "the stored run is offered";
            engine::GameObject* notice = engine::GameObject::Find("Popup_Notice");
            if (notice) Tap(notice->FindPath("Panel/Button_Yes"));
        }
        return game;
    }
    static bool BoardReady(GameScene* game) {
        testing_support::BattleBot bot(*game->gameField, *game->pegManager);
        return bot.IsReady();
    }
    static const std::string& ToastText() {
        static const std::string kNone;
        Popup_Toast* toast = PopupManager::Instance()->popup_toast.Get();
        if (!toast || !toast->gameObject()->activeInHierarchy() || !toast->lbText) return kNone;
        return toast->lbText->text();
    }
    // The run ended with its message and its record is gone: the game is back in the lobby, with no run to
    // continue into at the next start.
    void ExpectRunEndedInTheLobby(GameScene* game) {
        const std::string& message = LocalizationManager::Instance().GetLocal("str_toast_run_ended");
        bool toasted = false;
        EXPECT_TRUE(FramesUntil(
            [&] {
                toasted = toasted || ToastText() == message;
                return toasted && game->lobby->activeInHierarchy() &&
                       !game->gameField->gameObject()->activeInHierarchy();
            },
            60 * 8))
            << "toast \"" << ToastText() << "\", stage " << UserData::Instance().StageData().GetStage();
        EXPECT_FALSE(UserData::Instance().StageData().IsReloadStage()) << engine::Prefs::GetString("Save_StageData");
        EXPECT_TRUE(PopupManager::Instance()->OpenPopups().empty());
    }

    fs::path overlay_;
};

TEST_F(BrokenDataTest, StartUpShowsWhichDesignFileIsBroken) {
    struct Case {
        const char* what;
        const char* file;
        std::string text;
        bool consentGiven;
        const char* named;  // the file as the message must name it
    };
    const Case cases[] = {
        {"a design table", "Data/Stage.json", std::string(R"([{"chapter": )") + kHugeNumber + "}]", true,
         "Data/Stage"},
        {"the consent popup", "Prefabs/Popup/Popup_Term.json",
         std::string(R"({"name": "Popup_Term", "transform": {"rotation": )") + kHugeNumber + "}}", false,
         "Prefabs/Popup/Popup_Term"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        Replace(c.file, c.text);
        if (c.consentGiven) engine::Prefs::SetInt("TERM", 99);
        std::string error;
        ASSERT_TRUE(engine::Scene::Load("GameScene", &error)) << error;
        GameScene* game = GameScene::Instance();
        ASSERT_TRUE(game);
        EXPECT_TRUE(FramesUntil([game] { return !game->loadError().empty(); }, 300)) << "no error on screen";
        EXPECT_NE(game->loadError().find(c.named), std::string::npos) << game->loadError();
        engine::GameObject* shown = Find("Canvas_Popup/LoadError");
        ASSERT_TRUE(shown && shown->activeInHierarchy());
        auto* text = shown->GetComponent<engine::Text>();
        ASSERT_TRUE(text);
        EXPECT_NE(text->text().find(c.named), std::string::npos) << text->text();
    }
}

TEST_F(BrokenDataTest, RunThatCannotBeBuiltEndsWithAMessageInTheLobby) {
    struct Case {
        const char* what;
        std::string record;
        const char* brokenBoard;  // a board file replaced by a broken one, or null
    };
    const Case cases[] = {
        {"unknown stage", RunRecord(9999), nullptr},
        {"empty ball list", RunRecord(101, "[]"), nullptr},
        {"board that does not load", RunRecord(102), "Prefabs/Peg_Map/Map_2.json"},  // stage 101 has Map_1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        if (c.brokenBoard) BreakTemplate(c.brokenBoard);
        GameScene* game = StartRun(c.record);
        ASSERT_TRUE(game);
        ExpectRunEndedInTheLobby(game);
    }
}

TEST_F(BrokenDataTest, EveryPopupTheBattleWaitsForGoesOnWhenItCannotBeShown) {
    struct Case {
        const char* what;
        const char* popup;
        std::string record;  // "" for a first launch at chapter 1, stage 101
        std::function<void(GameScene*)> trigger;
        bool skipsToTheRoad;  // else the run ends
    };
    auto clear = [](GameScene* game) { game->gameField->EndStage(); };
    auto fireRoad = [](GameScene* game) { game->gameField->SetNextStage(3); };  // stage 102's third road
    const Case cases[] = {
        {"ball-or-heal choice", "Popup_Clear_Select", "", clear, true},
        {"upgrade-or-heal choice", "Popup_Clear_Upgrade", RunRecord(102), clear, true},
        {"chapter clear", "Popup_Clear", RunRecord(1000110), clear, false},
        {"failure", "Popup_Failed", RunRecord(102, R"([{"idx":1,"level":1}])", 1, true), fireRoad, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        BreakTemplate(std::string("Prefabs/Popup/") + c.popup + ".json");
        GameScene* game = StartRun(c.record);
        ASSERT_TRUE(game);
        ASSERT_TRUE(FramesUntil([game] { return BoardReady(game); })) << "the battle does not start";
        c.trigger(game);
        if (c.skipsToTheRoad) {
            EXPECT_TRUE(FramesUntil(
                [game] { return BoardReady(game) && game->pegManager->ball->GetIdx() == E_BALL::ROAD; },
                60 * 4))
                << "the road ball is not readied";
        } else {
            ExpectRunEndedInTheLobby(game);
        }
        EXPECT_EQ(engine::GameObject::Find(c.popup), nullptr);
    }
}

TEST_F(BrokenDataTest, ContinueOfferThatCannotBeShownResumesTheStoredRun) {
    BreakTemplate("Prefabs/Popup/Popup_Notice.json");
    engine::Prefs::SetString("Save_StageData", RunRecord(102));
    GameScene* game = StartAccepted();
    ASSERT_TRUE(game);
    EXPECT_TRUE(FramesUntil([game] { return BoardReady(game); }))
        << "the stored run is neither offered nor resumed";
    EXPECT_EQ(UserData::Instance().StageData().GetStage(), 102);
}

}  // namespace
