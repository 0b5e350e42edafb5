#pragma once

#include <filesystem>

namespace testing_support {

// Mirrors the asset folder `from` at `to` as links to its files, so a test can replace one file of a copy
// without copying megabytes of atlases and sounds.
void LinkAssets(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace testing_support
