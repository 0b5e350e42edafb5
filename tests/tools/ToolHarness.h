#pragma once

#include <filesystem>
#include <string>

// Helpers for tests that drive the content generators as the developer does: run the built tool, read what
// it wrote.
namespace tool_harness {

std::filesystem::path SourceRoot();
std::filesystem::path AssetsDir();
// A tool built next to the test program (build/<preset>/<name>).
std::filesystem::path ToolPath(const std::string& name);

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};
RunResult Run(const std::filesystem::path& tool, const std::string& args);

std::string ReadFile(const std::filesystem::path& file);

// A fresh folder under the system temp folder, removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace tool_harness
