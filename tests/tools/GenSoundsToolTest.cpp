// gen_sounds driven from the command line.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ToolHarness.h"

namespace {

namespace fs = std::filesystem;

fs::path GenSounds() {
    const fs::path tool = tool_harness::ToolPath("gen_sounds");
    if (!fs::exists(tool)) ADD_FAILURE() << "build the gen_sounds target first: " << tool;
    return tool;
}

// The folder must exist, because the directory iterator throws on a missing one. Both tests pass a
// temp directory that is already there.
std::set<std::string> Files(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() != ".md") names.insert(e.path().filename().string());
    return names;
}

TEST(GenSoundsTool, RegeneratesTheCommittedSoundsExactly) {
    tool_harness::TempDir dir;
    const auto result = tool_harness::Run(GenSounds(), "--out '" + dir.Path().string() + "'");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const fs::path committed = tool_harness::AssetsDir() / "Sounds";
    // This is fatal so that the loop below only reads names present on both sides.
    ASSERT_EQ(Files(dir.Path()), Files(committed)) << "rerun gen_sounds and commit assets/Sounds";
    for (const auto& name : Files(committed)) {
        SCOPED_TRACE(name);
        // Sounds are compared as raw file bytes, so even a header change counts as a difference.
        // EXPECT_TRUE keeps the binary data out of the failure text.
        EXPECT_TRUE(tool_harness::ReadFile(dir.Path() / name) == tool_harness::ReadFile(committed / name));
    }
}

TEST(GenSoundsTool, AnUnknownNameFailsAndWritesNothingForIt) {
    tool_harness::TempDir dir;
    // The name after the options asks for one sound instead of the full set. With no such sound
    // the run must fail and leave the folder empty.
    const auto result = tool_harness::Run(GenSounds(), "--out '" + dir.Path().string() + "' sfx_nothing");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("no sound named sfx_nothing"), std::string::npos) << result.output;
    EXPECT_TRUE(Files(dir.Path()).empty());
}

}  // namespace
