// The board editor and its test play, driven headless through the real scene by injected mouse, keys and
// taps; boards are saved into a temporary board folder and played in the real battle afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "BuildPaths.h"
#include "battle/board/Ball.h"
#include "battle/board/BoardFile.h"
#include "battle/board/Peg.h"
#include "battle/board/PegManager.h"
#include "battle/board/Peg_Map.h"
#include "core/LogCapture.h"
#include "core/PopupManager.h"
#include "core/Popup_Notice.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "support/EditorFixture.h"
#include "tools/BoardFolder.h"
#include "tools/ToolsTypes.h"

namespace {

using testing_support::BattleBot;
using testing_support::EditorFixture;
using testing_support::TapObject;
using E_STATE = CreatePlayMode::E_PEGFIELD_STATE;

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first line where two texts differ, or empty when they are the same.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream sa(a), sb(b);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool ea = !std::getline(sa, la), eb = !std::getline(sb, lb);
        if (ea && eb) return a == b ? "" : "(final newline)";
        if (ea != eb || la != lb)
            return "line " + std::to_string(line) + ":\n  " + lb + "\nwritten as\n  " + la;
    }
}

std::string Label(const engine::Ref<engine::Text>& t) {
    return t ? t->text() : "";
}

// What a board holds, peg by peg in tree order: enough to tell two boards apart.
struct PegRecord {
    std::string name, parent;
    int kind;
    bool rect;
    float x, y, rot;
    bool operator==(const PegRecord&) const = default;
};
std::ostream& operator<<(std::ostream& os, const PegRecord& r) {
    return os << r.parent << "/" << r.name << " kind " << r.kind << (r.rect ? " square" : " round") << " at ("
              << r.x << ", " << r.y << ") rot " << r.rot;
}
std::vector<PegRecord> Records(const Peg_Map& map) {
    std::vector<PegRecord> out;
    for (const Peg* p : map.parent_Peg->GetComponentsInChildren<Peg>(true)) {
        const auto& t = p->transform();
        out.push_back({p->gameObject()->name(), p->gameObject()->parent()->name(),
                       static_cast<int>(p->GetPegType()), p->IsRect(), t.position().x, t.position().y,
                       t.rotation()});
    }
    return out;
}

class BoardEditorTest : public EditorFixture {
  protected:
    Peg_Map& Map() {
        Peg_Map* m = editor->GetMap();
        EXPECT_TRUE(m);
        return *m;
    }
    Peg* LastPeg() { return editor->listPeg.empty() ? nullptr : editor->listPeg.back().Get(); }
    bool NoticeOpen() { return PopupManager::Instance()->FindPopup<Popup_Notice>() != nullptr; }
    // Starts test play and waits out its start timer.
    void StartPlay() {
        Tap("Button_Play");
        ASSERT_TRUE(FramesUntil([this] { return play->isInit; }, 30)) << "test play did not start";
    }
    // A touch that begins at `from`, moves to `to` and lifts there.
    void Aim(engine::Vec3 from, engine::Vec3 to) {
        auto& in = engine::Input::Instance();
        in.InjectPointerDown(Screen(from));
        Frames(1);
        in.InjectPointerMove(Screen(to));
        Frames(1);
        in.InjectPointerUp(Screen(to));
        Frames(1);
    }
    // Any peg of the test board knocked off during one shot, which ends with the ball readied again.
    bool ShotKnocksPegs() {
        bool hit = false;
        for (int i = 0; i < 60 * 20; ++i) {
            for (const Peg* p : play->pegMap->GetListPeg())
                hit = hit || p->IsPegOff() || p->GetCollCount() > 0;
            if (play->pegFieldState == E_STATE::READY) return hit;
            Frames(1);
        }
        ADD_FAILURE() << "the test ball never came back";
        return hit;
    }
};

// The whole way of a board: placed by mouse on the grid and freely, of every kind, grouped and turned;
// saved as a new number; loaded back the same; test-played with two balls; then played in the battle.
TEST_F(BoardEditorTest, ABoardMadeWithTheMouseIsSavedLoadedTestPlayedAndPlayedInBattle) {
    // Grid placement: a round peg right under the launch point, a square one turned by the arrow keys.
    Tap("Button_Free");
    ASSERT_EQ(Label(editor->lbFree), "GRID");
    Click({0.05f, -0.45f, 0});
    ASSERT_EQ(editor->listPeg.size(), 1u);
    EXPECT_NEAR(LastPeg()->transform().position().x, 0, 1e-5);
    EXPECT_NEAR(LastPeg()->transform().position().y, -0.502f, 1e-5);  // two grid cells of 0.251
    Tap("Button_SelectPeg");                                          // square
    Key(engine::Key::Right);
    Key(engine::Key::Right);  // two steps of the field's 15 degrees
    Click({-1.0f, -1.5f, 0});
    ASSERT_EQ(editor->listPeg.size(), 2u);
    EXPECT_TRUE(LastPeg()->IsRect());
    EXPECT_NEAR(LastPeg()->transform().rotation(), 30, 1e-4);
    Tap("Button_SelectPeg");  // bomb: always upright
    Click({1.0f, -1.5f, 0});
    ASSERT_EQ(editor->listPeg.size(), 3u);
    EXPECT_EQ(LastPeg()->GetPegType(), E_PEG::BOMB);
    EXPECT_EQ(LastPeg()->transform().rotation(), 0);

    // Free placement into group 2: the group sits at its first peg, the pegs keep their world places.
    Tap("Button_SelectPeg");  // round again
    Tap("Button_Free");
    Tap("Button_GroupR");
    Tap("Button_GroupR");
    EXPECT_EQ(Label(editor->lbPegGroup), "그룹2");
    Click({-0.93f, -2.61f, 0});
    Click({0.77f, -2.9f, 0});
    ASSERT_EQ(editor->listPeg.size(), 5u);
    engine::GameObject* group = Map().parent_Peg->FindChild("Group_2");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->childCount(), 2);
    EXPECT_NEAR(group->transform().position().x, -0.93f, 1e-4);
    EXPECT_NEAR(LastPeg()->transform().position().x, 0.77f, 1e-4);
    EXPECT_NEAR(LastPeg()->transform().position().y, -2.9f, 1e-4);
    EXPECT_EQ(Label(editor->lbPegCount), "PEG : 5");

    // A click on a peg, or where the cursor would lie on one, places nothing.
    Click({0.77f, -2.9f, 0});
    Click({0.77f + 0.15f, -2.9f, 0});
    EXPECT_EQ(editor->listPeg.size(), 5u);

    // Save under a new number, into the board folder; the repository's assets stay as they were.
    Type("inputField_Map", "21");
    ASSERT_EQ(editor->stage, 21);
    const std::vector<PegRecord> made = Records(Map());
    ASSERT_TRUE(editor->IsDirty());
    Tap("Button_Save");
    const auto file = GameResources::MapFile(boardDir, 21);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(editor->IsDirty());
    EXPECT_FALSE(std::filesystem::exists(GameResources::MapFile(PEG_SOURCE_ASSETS, 21)));

    // Loaded back, it is the same board, and writes the same bytes again.
    Tap("Button_Load");
    EXPECT_FALSE(NoticeOpen());
    Frames(1);
    ASSERT_TRUE(editor->GetMap());
    EXPECT_EQ(Records(Map()), made);
    std::string error;
    EXPECT_EQ(BoardFile::Write(Map(), "Map_21", error).value_or(error), ReadFile(file));

    // Test play with two balls of different weight: each shot falls onto the pegs and comes back.
    for (int taps : {0, 9}) {
        for (int i = 0; i < taps; ++i) Tap("Button_BallR");
        StartPlay();
        ASSERT_TRUE(play->ball);
        EXPECT_EQ(play->ball->GetIdx(), editor->selectBallIdx);
        EXPECT_EQ(play->addForce, play->ball->GetForce());
        Aim({0, -0.5f, 0}, {0, -3.0f, 0});  // straight down at the peg under the launch point
        ASSERT_EQ(play->pegFieldState, E_STATE::SHOOT) << "ball " << editor->selectBallIdx;
        EXPECT_TRUE(ShotKnocksPegs()) << "ball " << editor->selectBallIdx;
        Tap("Button_Stop");
        Frames(1);
        EXPECT_FALSE(play->isInit);
        EXPECT_FALSE(editor->objPlay);
        // Test play ran on a copy: the edited board is untouched.
        EXPECT_EQ(Records(Map()), made);
        for (const auto& p : editor->listPeg) EXPECT_FALSE(p->IsPegOff());
    }
    EXPECT_EQ(editor->selectBallIdx, 10);

    // The real battle loads the saved board by its number and plays a shot on it.
    GameScene* game = StartAccepted();
    ASSERT_TRUE(game);
    BattleBot bot(*game->gameField, *game->pegManager);
    ASSERT_TRUE(bot.WaitReady(600));
    PegManager& pegs = *game->pegManager;
    pegs.InitPeg();
    ASSERT_TRUE(pegs.InitMap(21));
    ASSERT_TRUE(pegs.GetMap());
    EXPECT_EQ(pegs.GetMap()->GetListPeg().size(), made.size());
    ASSERT_TRUE(bot.WaitReady(60));
    bot.Shoot({0, -3.0f, 0});
    ASSERT_EQ(pegs.GetPegState(), PegManager::E_PEGFIELD_STATE::SHOOT);
    bool hit = false;
    for (int i = 0; i < 60 * 10 && !hit; ++i) {
        for (const Peg* p : pegs.GetMap()->GetListPeg()) hit = hit || p->GetCollCount() > 0;
        Frames(1);
    }
    EXPECT_TRUE(hit) << "the battle's shot touched no peg of the saved board";
}

// Every shipped board opens in the editor and saves back to the very same bytes.
TEST_F(BoardEditorTest, ShippedBoardsOpenAndSaveBackByteIdentical) {
    int boards = 0;
    for (const std::string& path : engine::Resources::ListFolder("Prefabs/Peg_Map")) {
        const int n = std::stoi(path.substr(path.rfind('_') + 1));
        editor->stage = n;
        editor->OnClick_Load();
        ASSERT_TRUE(editor->GetMap()) << path;
        editor->OnClick_Save();
        EXPECT_EQ(FirstDifference(ReadFile(GameResources::MapFile(boardDir, n)),
                                  ReadFile(GameResources::MapFile(PEG_SOURCE_ASSETS, n))),
                  "")
            << path;
        ++boards;
    }
    EXPECT_GE(boards, 20);
}

TEST_F(BoardEditorTest, GridSnapsToItsCellAndItsFactorStaysInRange) {
    Tap("Button_Free");
    struct Case {
        float factor, mx, my, x, y;
    };
    // Cells are 0.251 / factor; halves go to the even neighbour.
    for (const Case& c : {Case{1, 0.3f, -0.38f, 0.251f, -0.502f}, Case{2, 0.3f, -0.38f, 0.251f, -0.3765f},
                          Case{0.5f, 0.3f, -0.38f, 0.502f, -0.502f}}) {
        editor->gridValue = c.factor;
        Hover({c.mx, c.my, 0});
        EXPECT_NEAR(Cursor().transform().position().x, c.x, 1e-4) << c.factor;
        EXPECT_NEAR(Cursor().transform().position().y, c.y, 1e-4) << c.factor;
    }
    editor->gridValue = 1;
    for (int i = 0; i < 25; ++i) Tap("Button_GridUp");
    EXPECT_FLOAT_EQ(editor->gridValue, 2);
    EXPECT_EQ(Label(editor->lbGridValue), "x2");
    for (int i = 0; i < 45; ++i) editor->OnClick_GridValue("DOWN");
    EXPECT_FLOAT_EQ(editor->gridValue, 0.05f);
    Tap("Button_GridUp");
    EXPECT_EQ(Label(editor->lbGridValue), "x0.1");
}

// The cursor counts only pegs: over the bare board it is free (green) though the backdrop lies under it,
// over a peg it is blocked (red).
TEST_F(BoardEditorTest, CursorIsBlockedByPegsOnly) {
    Hover({0, -2, 0});
    EXPECT_FALSE(Cursor().IsColl());
    EXPECT_EQ(editor->spSamplePegLine->color, (engine::Color{0, 1, 0, 1}));
    Click({0, -2, 0});
    ASSERT_EQ(editor->listPeg.size(), 1u);
    Hover({0.2f, -2, 0});
    EXPECT_EQ(Cursor().collCount, 1);
    EXPECT_EQ(editor->spSamplePegLine->color, (engine::Color{1, 0, 0, 1}));
    Hover({0.6f, -2, 0});
    EXPECT_FALSE(Cursor().IsColl());
}

TEST_F(BoardEditorTest, RightButtonRemovesPegsAndEmptiedGroups) {
    Click({-1, -1, 0});  // loose
    Tap("Button_GroupR");
    Tap("Button_GroupR");
    Tap("Button_GroupR");
    Click({1, -1, 0});
    Click({1, -2, 0});
    ASSERT_EQ(editor->listPeg.size(), 3u);
    ASSERT_TRUE(Map().parent_Peg->FindChild("Group_3"));

    RightClick({-1, -1, 0});
    Frames(1);
    EXPECT_EQ(editor->listPeg.size(), 2u);
    EXPECT_EQ(Map().parent_Peg->childCount(), 1);  // only the group is left
    RightClick({1, -1, 0});
    Frames(1);
    EXPECT_TRUE(Map().parent_Peg->FindChild("Group_3"));
    RightClick({1, -2, 0});
    Frames(1);
    EXPECT_TRUE(editor->listPeg.empty());
    EXPECT_FALSE(Map().parent_Peg->FindChild("Group_3"));
}

// The board number: arrows keep it at 1 or more; typed text that is not a number keeps the old one.
TEST_F(BoardEditorTest, BoardNumberTakesNumbersOnly) {
    Tap("Button_MapL");
    EXPECT_EQ(editor->stage, 1);
    struct Case {
        std::string typed;
        int stage;
    };
    for (const Case& c :
         {Case{"7", 7}, Case{"abc", 7}, Case{"", 7}, Case{"-4", 1}, Case{"12x", 1}, Case{"30", 30}}) {
        Type("inputField_Map", c.typed);
        EXPECT_EQ(editor->stage, c.stage) << "\"" << c.typed << "\"";
        EXPECT_EQ(editor->inputField_Map->text(), std::to_string(c.stage));
    }
}

TEST_F(BoardEditorTest, LoadingAMissingBoardLeavesNoBoardAndSaysSo) {
    Click({0, -1, 0});
    ASSERT_TRUE(editor->GetMap());
    editor->stage = 999;
    LogCapture log;
    editor->OnClick_Load();  // asks first: the placed peg is not saved
    ASSERT_TRUE(NoticeOpen());
    TapPath("Canvas_Popup/parent_Front/Popup_Notice/Panel/Button_Yes");
    EXPECT_FALSE(editor->GetMap());
    EXPECT_TRUE(editor->listPeg.empty());
    EXPECT_EQ(log.Count("저장된 맵 데이터가 존재하지 않습니다!"), 1);
    editor->OnClick_Save();
    EXPECT_EQ(log.Count("!!맵 데이터가 존재하지 않습니다!!"), 1);
}

// Unsaved edits are asked about before Load or Remove all throws them away; "no" keeps them, and the tap
// on the notice's button (which lies over the board) places no peg.
TEST_F(BoardEditorTest, UnsavedEditsAreAskedAboutAndButtonClicksPlaceNothing) {
    Click({0, -1, 0});
    Click({1, -1, 0});
    ASSERT_EQ(editor->listPeg.size(), 2u);
    for (const char* button : {"Button_RemoveAll", "Button_Load"}) {
        Tap(button);
        ASSERT_TRUE(NoticeOpen()) << button;
        engine::GameObject* no = Find("Canvas_Popup/parent_Front/Popup_Notice/Panel/Button_No");
        ASSERT_TRUE(no);
        ASSERT_TRUE(engine::Camera::main());
        TapObject(no);
        Frames(30);
        EXPECT_FALSE(NoticeOpen());
        EXPECT_EQ(editor->listPeg.size(), 2u) << button;
    }
    Tap("Button_RemoveAll");
    TapPath("Canvas_Popup/parent_Front/Popup_Notice/Panel/Button_Yes");
    Frames(2);
    EXPECT_TRUE(editor->listPeg.empty());
    ASSERT_TRUE(editor->GetMap());  // a new empty board stands in
    EXPECT_EQ(Map().parent_Peg->childCount(), 0);
    // Nothing left to lose: no question.
    Tap("Button_RemoveAll");
    EXPECT_FALSE(NoticeOpen());
}

TEST_F(BoardEditorTest, TestPlayAimsWithTheGuideAndShootsOnlyATouchThatBeganOnTheBoard) {
    Click({0, -1.2f, 0});
    StartPlay();
    EXPECT_EQ(play->pegFieldState, E_STATE::READY);
    EXPECT_EQ(play->ball->transform().position(), play->pegMap->GetStartPos());

    // Aim through empty space: the whole 20-point guide. Aim at the peg: the guide stops on it.
    auto& in = engine::Input::Instance();
    in.InjectPointerDown(Screen({-2, 0.5f, 0}));
    Frames(1);
    in.InjectPointerMove(Screen({-3, 1, 0}));
    Frames(1);
    EXPECT_EQ(play->GetGuidePointCount(), CreatePlayMode::kGuideSteps);
    in.InjectPointerMove(Screen({0, -1.0f, 0}));
    Frames(1);
    EXPECT_LT(play->GetGuidePointCount(), CreatePlayMode::kGuideSteps);
    EXPECT_NEAR(std::remainder(play->ball->transform().rotation() - 180, 360.0f), 0, 1e-3);
    in.InjectPointerUp(Screen({0, -1.0f, 0}));
    Frames(1);
    ASSERT_EQ(play->pegFieldState, E_STATE::SHOOT);
    EXPECT_TRUE(ShotKnocksPegs());

    // A touch on a button lifts without a shot.
    Tap("Button_Free");
    EXPECT_EQ(play->pegFieldState, E_STATE::READY);

    // A press and lift without moving shoots along the previous aim.
    const float aim = play->ball->transform().rotation();
    in.InjectPointerDown(Screen({1.5f, -1, 0}));
    Frames(1);
    in.InjectPointerUp(Screen({1.5f, -1, 0}));
    Frames(1);
    EXPECT_EQ(play->pegFieldState, E_STATE::SHOOT);
    EXPECT_FLOAT_EQ(play->ball->transform().rotation(), aim);
}

// A refresh peg hit in test play refreshes the copy as in the game: knocked-off normal pegs come back and
// two of them turn refresh pegs; the hit one turns normal and stays off.
TEST_F(BoardEditorTest, RefreshPegHitInTestPlayRefreshesTheCopy) {
    for (engine::Vec3 p : {engine::Vec3{0, -0.5f, 0}, {-2.8f, 0.9f, 0}, {2.8f, 0.9f, 0}, {-2.8f, 0.3f, 0}})
        Click(p);
    ASSERT_EQ(editor->listPeg.size(), 4u);
    StartPlay();
    const auto& pegs = play->pegMap->GetListPeg();
    ASSERT_EQ(pegs.size(), 4u);
    Peg* under = pegs[0];
    for (Peg* p : pegs) p->SetInfo(p == under ? E_PEG::REFRESH : E_PEG::NORMAL, false);
    pegs[1]->SetOff(true, false);
    ASSERT_TRUE(pegs[1]->IsPegOff());
    Aim({0, -2, 0}, {0, -3, 0});
    ASSERT_TRUE(FramesUntil([under] { return under->IsPegOff(); }, 120)) << "the shot missed the refresh peg";
    EXPECT_EQ(under->GetPegType(), E_PEG::NORMAL);
    EXPECT_FALSE(pegs[1]->IsPegOff());
    int refresh = 0;
    for (Peg* p : pegs) refresh += p->GetPegType() == E_PEG::REFRESH;
    EXPECT_EQ(refresh, 2);
}

// A ball that leaves the board, or is taken off it, is readied again, and so does the reset key.
TEST_F(BoardEditorTest, LostOrStuckTestBallIsReadiedAgain) {
    Click({0, -2.5f, 0});
    StartPlay();
    const engine::Vec3 start = play->pegMap->GetStartPos();
    struct Case {
        const char* what;
        std::function<void()> lose;
    };
    const std::vector<Case> cases = {
        {"escaped",
         [this] {
             play->ball->transform().SetPosition({0, -30, 0});
         }},
        {"taken off", [this] { play->ball->TakeOffBoard(); }},
        {"reset key", [] { engine::Input::Instance().InjectKey(engine::Key::R); }},
    };
    for (const Case& c : cases) {
        Aim({2, 0.5f, 0}, {2.5f, 0.5f, 0});
        ASSERT_EQ(play->pegFieldState, E_STATE::SHOOT) << c.what;
        Frames(5);
        c.lose();
        Frames(2);
        EXPECT_EQ(play->pegFieldState, E_STATE::READY) << c.what;
        EXPECT_TRUE(play->ball->gameObject()->activeSelf()) << c.what;
        EXPECT_EQ(play->ball->transform().position(), start) << c.what;
    }
}

// Stop before the start timer fires calls the start off; play starts afresh from the edited board after.
TEST_F(BoardEditorTest, StopBeforeTheStartTimerCancelsIt) {
    Click({0, -2.5f, 0});
    editor->OnClick_Play();
    EXPECT_TRUE(play->IsStarting());
    editor->OnClick_Stop();
    Frames(20);
    EXPECT_FALSE(play->isInit);
    EXPECT_FALSE(play->ball->gameObject()->activeInHierarchy());
    EXPECT_FALSE(editor->objPlay);
    EXPECT_TRUE(editor->objMap->activeSelf());
    StartPlay();
    EXPECT_TRUE(play->pegMap);
    EXPECT_NE(play->pegMap->gameObject(), editor->objMap.Get());
}

// A save that cannot be written says so, keeps the old board whole and leaves the edits unsaved.
TEST_F(BoardEditorTest, FailedSaveIsReportedAndKeepsTheOldBoard) {
    Click({0, -1, 0});
    Tap("Button_Save");
    const auto file = GameResources::MapFile(boardDir, 1);
    const std::string saved = ReadFile(file);
    ASSERT_FALSE(saved.empty());
    Click({1, -1, 0});
    // The temporary file the save writes first cannot be made (a folder sits in its place).
    auto tmp = file;
    tmp += ".tmp";
    std::filesystem::create_directory(tmp);
    LogCapture log;
    Tap("Button_Save");
    EXPECT_EQ(log.Count("Map_1 저장 실패"), 1);
    EXPECT_TRUE(editor->IsDirty());
    EXPECT_EQ(ReadFile(file), saved);
    std::filesystem::remove(tmp);
    Tap("Button_Save");
    EXPECT_FALSE(editor->IsDirty());
    EXPECT_NE(ReadFile(file), saved);
    GameResources::SetBoardFolder({});
    Tap("Button_Save");
    EXPECT_EQ(log.Count("no board folder"), 1);
}

TEST(BoardFolder, AssetsOfACheckoutElseTheDataFolder) {
    const std::filesystem::path data = std::filesystem::temp_directory_path();
    EXPECT_EQ(ChooseBoardFolder(PEG_SOURCE_ASSETS, data), std::filesystem::path(PEG_SOURCE_ASSETS));
    EXPECT_EQ(ChooseBoardFolder(PEG_TEST_FIXTURES, data), data);
    EXPECT_EQ(ChooseBoardFolder("/no/such/folder", data), data);
}

// A release build has no editor: its types are not registered, so its scene cannot start.
TEST(BoardEditorBuild, EditorExistsInDevelopmentBuildsOnly) {
    RegisterToolsTypes();
#ifdef PEG_DEV_TOOLS
    EXPECT_TRUE(engine::TypeRegistry::Find("CreateMap"));
    EXPECT_TRUE(engine::TypeRegistry::Find("CreatePlayMode"));
#else
    EXPECT_FALSE(engine::TypeRegistry::Find("CreateMap"));
    EXPECT_FALSE(engine::TypeRegistry::Find("CreatePlayMode"));
    std::string error;
    EXPECT_FALSE(engine::Scene::Load("CreateMap", &error));
#endif
}

}  // namespace
