#pragma once

#include <cstdint>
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
// This is the one place that finds assets: sprites, animations, sounds, templates, tables and settings all
// resolve through it. The root is, in order: the folder set with SetRoot (the app's --assets DIR);
// "assets" beside the executable; "../assets" from the executable's folder; and last, for development
// builds run from the build folder, the source tree's assets. A root that is set is the only one: a file
// missing there is missing, never read from elsewhere.
// Folder listings come from the build's asset manifest (asset_manifest.json beside the executable: folder ->
// asset paths), since a packaged build cannot list folders; without a manifest the folder is scanned.
class Resources {
  public:
    // An empty path goes back to finding the root.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // Changes whenever the root or the manifest changes, so caches of loaded assets know to start again.
    static uint64_t generation();

    // Where the manifest is read from; nullopt finds it beside the executable again, an empty path means
    // there is none (folders are scanned).
    static void SetManifestFile(std::optional<std::filesystem::path> file);

    // The file of an asset; empty for a path that would leave the root (absolute, or with "..").
    static std::filesystem::path FilePath(std::string_view path, std::string_view extension);
    // The whole file (text or binary); nullopt when it is missing or unreadable. Safe on any thread while
    // the root is not being changed.
    static std::optional<std::string> LoadText(std::string_view path, std::string_view extension = ".json");
    // The assets directly in `folder` ("Atlas" -> "Atlas/Atlas_UI", ...), as paths without extension, sorted.
    static std::vector<std::string> ListFolder(std::string_view folder);
};

}  // namespace engine
