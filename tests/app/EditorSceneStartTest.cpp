// The board editor's scene starts from the command line in a development build, and a release build
// refuses it (its types are not registered): run as a maker would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

int RunEditor(const fs::path& dataDir) {
    const fs::path game = fs::read_symlink("/proc/self/exe").parent_path() / "pegbattle";
    const std::string cmd = "'" + game.string() + "' --headless --frames 20 --scene CreateMap --data-dir '" +
                            dataDir.string() + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(EditorSceneStart, StartsInDevelopmentBuildsOnly) {
    const fs::path dir = fs::temp_directory_path() / ("editor_start_" + std::to_string(::getpid()));
    fs::create_directories(dir);
#ifdef PEG_DEV_TOOLS
    EXPECT_EQ(RunEditor(dir), 0);
#else
    EXPECT_EQ(RunEditor(dir), 6);  // the scene cannot be built
#endif
    fs::remove_all(dir);
}

}  // namespace
