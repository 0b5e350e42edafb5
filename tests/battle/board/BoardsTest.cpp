#include "BuildPaths.h"
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "battle/BattleFixture.h"
#include "battle/board/E_BALL.h"
#include "engine/core/Math.h"

namespace {

std::set<int> StageMaps() {
    std::set<int> maps;
    for (const auto& [chapter, rows] : TableManager::Data_Stage.infos)
        for (const auto& row : rows) maps.insert(row.GetMapIdx());
    return maps;
}

int CountKind(Peg_Map* map, E_PEG kind) {
    const auto& pegs = map->GetListPeg();
    return static_cast<int>(
        std::count_if(pegs.begin(), pegs.end(), [kind](Peg* p) { return p->GetPegType() == kind; }));
}

// Every board a stage names loads, in the shape the picks and the spark search rely on.
TEST_F(BattleTest, EveryStageBoardLoadsWithItsPegs) {
    SetRun({{E_BALL::NORMAL, 1}});
    std::set<int> maps = StageMaps();
    ASSERT_GE(maps.size(), 20u);
    for (int idx : maps) {
        SCOPED_TRACE("Map_" + std::to_string(idx));
        ASSERT_TRUE(StartBoard(idx));
        Peg_Map* map = pegs->GetMap();
        int n = static_cast<int>(map->GetListPeg().size());
        EXPECT_GE(n, 40);
        EXPECT_LE(n, 70);
        EXPECT_GE(CountKind(map, E_PEG::BOMB), 3);
        EXPECT_EQ(CountKind(map, E_PEG::REFRESH), 2);
        EXPECT_EQ(CountKind(map, E_PEG::CRITICAL), 2);
        engine::Vec3 start = map->GetStartPos();
        EXPECT_NEAR(start.y, 1.2f, 1e-4);
        Frame();
    }
}

// Shots from a fresh board at a fan of angles: every board lets the ball out through each of the exits.
TEST_F(BattleTest, EveryBoardReachesAllThreeExits) {
    SetRun({{E_BALL::NORMAL, 1}});
    for (int idx : StageMaps()) {
        SCOPED_TRACE("Map_" + std::to_string(idx));
        std::set<int> exits;
        for (int a = -85; a <= 85 && exits.size() < 3; a += 10) {
            ASSERT_TRUE(StartBoard(idx));
            pegs->SetReadyBall(E_BALL::ROAD, 1);
            // Aim below the launch point at angle `a` from straight down.
            engine::Vec3 s = pegs->GetMap()->GetStartPos();
            float r = static_cast<float>(a) * 3.14159265f / 180.0f;
            testing_support::BattleBot bot(*field, *pegs);
            field->stageInfo = nullptr;  // the road ball's exit picks nothing here
            bot.Shoot({s.x + 2 * std::sin(r), s.y - 2 * std::cos(r), 0});
            for (int f = 0; f < 60 * 30 && pegs->ball->IsShoot(); ++f) Frame();
            if (pegs->ball->GetExitRoad() > 0) exits.insert(pegs->ball->GetExitRoad());
        }
        EXPECT_EQ(exits.size(), 3u);
    }
}

}  // namespace

namespace {

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The committed boards are exactly what the generator makes from its patterns.
TEST(BoardGenerator, RegeneratesTheCommittedBoardsExactly) {
    namespace fs = std::filesystem;
    if (std::system("python3 -c pass > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const fs::path assets = PEG_SOURCE_ASSETS;
    const fs::path out = fs::temp_directory_path() / ("gen_boards_" + std::to_string(::getpid()));
    fs::remove_all(out);
    const std::string cmd = "python3 '" + (assets.parent_path() / "tools/gen_boards/gen_boards.py").string() +
                            "' '" + out.string() + "' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const fs::path made = out / "Prefabs/Peg_Map", committed = assets / "Prefabs/Peg_Map";
    int files = 0;
    for (const auto& e : fs::directory_iterator(committed)) {
        SCOPED_TRACE(e.path().filename().string());
        EXPECT_EQ(ReadAll(e.path()), ReadAll(made / e.path().filename())) << "rerun tools/gen_boards";
        ++files;
    }
    EXPECT_EQ(files, static_cast<int>(std::distance(fs::directory_iterator(made), fs::directory_iterator())));
    fs::remove_all(out);
}

}  // namespace
