/*
 * Builds a tree of real folders whose files are symbolic links back into the source tree.
 */
#include "support/AssetLinks.h"

namespace testing_support {

void LinkAssets(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    // A link keeps its target path as written, so a relative one would resolve from the link's own
    // folder.
    const fs::path source = fs::absolute(from);
    fs::create_directories(to);
    for (const auto& e : fs::recursive_directory_iterator(source)) {
        const fs::path target = to / fs::relative(e.path(), source);
        if (e.is_directory())
            fs::create_directories(target);
        else
            fs::create_symlink(e.path(), target);
    }
}

}  // namespace testing_support
