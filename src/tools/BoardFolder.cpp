#include "tools/BoardFolder.h"

#include <unistd.h>

#include <system_error>

#include "BuildPaths.h"

std::filesystem::path ChooseBoardFolder(const std::filesystem::path& assetRoot,
                                        const std::filesystem::path& dataDir) {
    // With ec, a path that does not exist gives an error code instead of an exception, and the
    // data folder is chosen.
    std::error_code ec;
    if (std::filesystem::equivalent(assetRoot, std::filesystem::path(PEG_SOURCE_ASSETS), ec) && !ec &&
        access(assetRoot.c_str(), W_OK | X_OK) == 0)
        return assetRoot;
    return dataDir;
}
