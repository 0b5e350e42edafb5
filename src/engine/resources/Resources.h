#pragma once

#include "BuildPaths.h"
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The asset store. Assets are named by paths relative to the asset root without their extension
// ("Data/Stage", "Prefabs/Popup/Popup_Notice"); the file is the path plus the extension of its kind
// (assets/Data/Stage.json).
//
// The root is, in order: the folder set with SetRoot (the app's --assets DIR); "assets" beside the
// executable; "../assets" from the executable's folder; the source tree's assets (PEG_SOURCE_ASSETS).
// Folder listings come from the build's asset manifest (asset_manifest.json beside the executable: folder ->
// asset paths), since a packaged build cannot list folders; without a manifest the folder is scanned.
class Resources {
  public:
    // An empty path goes back to finding the root.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // Where the manifest is read from; nullopt finds it beside the executable again, an empty path means
    // there is none (folders are scanned).
    static void SetManifestFile(std::optional<std::filesystem::path> file);

    // The file of an asset; empty for a path that would leave the root (absolute, or with "..").
    static std::filesystem::path FilePath(std::string_view path, std::string_view extension);
    // The whole file as text; nullopt when it is missing or unreadable.
    static std::optional<std::string> LoadText(std::string_view path, std::string_view extension = ".json");
    // The assets directly in `folder` ("Atlas" -> "Atlas/Atlas_UI", ...), as paths without extension, sorted.
    static std::vector<std::string> ListFolder(std::string_view folder);
};

}  // namespace engine
