// The real game, started headless with --assets on a copy of the asset folder, reads every asset from that
// copy alone: a file missing there is reported as missing, never read from the source tree instead.
#include "BuildPaths.h"
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;

class AssetFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("peg_asset_folder_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        fs::copy(PEG_SOURCE_ASSETS, copy(), fs::copy_options::recursive);
        // Terms accepted, so the first launch goes straight into the battle and loads all it needs.
        std::string error;
        auto store = engine::SqlitePreferenceStore::Open(dir_ / "data" / "prefs.db", error);
        ASSERT_TRUE(store) << error;
        store->SetInt("TERM", 99);
        ASSERT_TRUE(store->FlushDurable());
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path copy() const { return dir_ / "assets_copy"; }

    // Runs the game for a few seconds of frames; its exit code, with the lines it logged as errors.
    int RunGame(std::vector<std::string>& errors) const {
        char* base = SDL_GetBasePath();
        const fs::path game = fs::path(base ? base : "") / "pegbattle";
        SDL_free(base);
        const fs::path log = dir_ / "stderr.txt";
        const std::string cmd = "'" + game.string() + "' --headless --frames 240 --assets '" +
                                copy().string() + "' --data-dir '" + (dir_ / "data").string() + "' 2> '" +
                                log.string() + "'";
        const int rc = std::system(cmd.c_str());
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("[error]", 0) == 0) errors.push_back(line);
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }

    fs::path dir_;
};

TEST_F(AssetFolderTest, ACompleteCopyServesEveryAssetWithoutAnError) {
    std::vector<std::string> errors;
    ASSERT_EQ(RunGame(errors), 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AssetFolderTest, AFileMissingFromTheCopyIsReportedMissingWhateverItsKind) {
    // One asset of each kind the game reads: sprite atlas, sound, skeleton, battle template, settings.
    const char* removed[] = {"Atlas/Atlas_Monster.png", "Sounds/sfx_block.wav", "Skeletons/Player.json",
                             "Prefabs/Battle/MonsterUI.json", "Config/Services.json"};
    for (const char* f : removed) ASSERT_TRUE(fs::remove(copy() / f)) << f;

    std::vector<std::string> errors;
    RunGame(errors);
    std::ostringstream all;
    for (const auto& e : errors) all << e << "\n";
    const std::string text = all.str();
    for (const char* f : removed) {
        const std::string stem = fs::path(f).replace_extension().string();
        EXPECT_NE(text.find(stem), std::string::npos) << f << " was not reported missing:\n" << text;
    }
    // Every report names the copy, and nothing points into the source tree.
    EXPECT_EQ(text.find(PEG_SOURCE_ASSETS), std::string::npos) << text;
    EXPECT_NE(text.find(copy().string()), std::string::npos) << text;
}

}  // namespace
