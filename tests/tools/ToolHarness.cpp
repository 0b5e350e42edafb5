/*
 * Finds the source tree through a path fixed at build time and the built tools through the running
 * test program's own location. Tools run through the shell, with their output and exit code
 * collected into one result.
 */
#include "BuildPaths.h"
#include "ToolHarness.h"

#include <unistd.h>

#include <sys/wait.h>
#include <array>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace tool_harness {

std::filesystem::path SourceRoot() {
    return std::filesystem::path(PEG_SOURCE_ASSETS).parent_path();
}

std::filesystem::path AssetsDir() {
    return std::filesystem::path(PEG_SOURCE_ASSETS);
}

std::filesystem::path ToolPath(const std::string& name) {
    // Linux only: the link names the running executable, so the working directory does not matter.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

RunResult Run(const std::filesystem::path& tool, const std::string& args) {
    RunResult result;
    // Only the tool path is quoted; the shell splits args into separate arguments.
    const std::string command = "'" + tool.string() + "' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) result.output.append(buf.data(), n);
    const int status = pclose(pipe);
    // Without a normal exit the code is -1, the same as when popen fails.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("peg_tools_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    // Clears leftovers of an earlier process that had the same id.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace tool_harness
