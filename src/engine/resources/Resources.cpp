/*
 * Turns asset names into files under a single root folder, and reads or lists them. Loading goes
 * through the path check, then the root, then an SDL read; listing goes through the same check to
 * the manifest, or to a folder scan when there is none. The functions share one state without a
 * lock, and it fills itself lazily: the root on the first need of it, the manifest on the first
 * listing. Each setter replaces its part of that state and raises the generation.
 */
#include "BuildPaths.h"
#include "engine/resources/Resources.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct State {
    fs::path root;
    bool rootFound = false;
    std::optional<fs::path> manifestFile;
    // Set by the attempt, not by its success: a missing or malformed manifest is not tried again
    // until SetManifestFile.
    bool manifestRead = false;
    // Unset means folders are scanned; an empty map instead means that every folder lists as
    // empty.
    std::optional<std::map<std::string, std::vector<std::string>>> manifest;
    uint64_t generation = 1;
};
State& S() {
    static State s;
    return s;
}

fs::path ExecutableDir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    fs::path dir(base);
    SDL_free(base);
    return dir;
}

bool IsDir(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

fs::path FindRoot() {
    fs::path exe = ExecutableDir();
    if (!exe.empty()) {
        if (IsDir(exe / "assets")) return exe / "assets";
        // Normalised as text: /game/bin/../assets becomes /game/assets.
        if (IsDir(exe / ".." / "assets")) return (exe / ".." / "assets").lexically_normal();
    }
    // Development builds run from their build folder: the source tree's assets are the last resort.
    return fs::path(PEG_SOURCE_ASSETS);
}

std::optional<std::string> ReadFile(const fs::path& file) {
    // Through SDL so that a packaged build reads from inside its package.
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    // Only a failed open gives nullopt; an empty file gives an empty string.
    if (!rw) return std::nullopt;
    std::string text;
    char buf[16384];
    size_t n;
    while ((n = SDL_RWread(rw, buf, 1, sizeof buf)) > 0) text.append(buf, n);
    SDL_RWclose(rw);
    return text;
}

const std::optional<std::map<std::string, std::vector<std::string>>>& Manifest() {
    State& s = S();
    if (s.manifestRead) return s.manifest;
    s.manifestRead = true;
    fs::path file = s.manifestFile ? *s.manifestFile : ExecutableDir() / "asset_manifest.json";
    if (file.empty()) return s.manifest;
    auto text = ReadFile(file);
    if (!text) return s.manifest;
    // With exceptions off, bad JSON comes back as a discarded value, which fails the object check
    // below.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        LogError("asset manifest " + file.string() + " is malformed; folders are scanned instead");
        return s.manifest;
    }
    std::map<std::string, std::vector<std::string>> m;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!it->is_array()) continue;
        auto& list = m[it.key()];
        for (auto& e : *it)
            if (e.is_string()) list.push_back(e.get<std::string>());
        std::sort(list.begin(), list.end());
    }
    s.manifest = std::move(m);
    return s.manifest;
}

// The same rules the build's manifest follows: notes are no assets, and an atlas's frame index shares the
// name of its image.
std::vector<std::string> Scan(std::string_view folder) {
    std::vector<std::string> out;
    fs::path dir = Resources::Root() / fs::path(folder);
    std::error_code ec;
    std::set<std::string> seen;
    // With an error code, a missing folder gives an empty range instead of throwing.
    for (auto& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file(ec)) continue;
        fs::path p = e.path();
        std::string ext = p.extension().string();
        if (ext == ".md") continue;
        // A prefix test, so "Atlas/UI" counts as well as "Atlas".
        if (ext == ".json" && folder.substr(0, 5) == "Atlas" &&
            fs::exists(fs::path(p).replace_extension(".png"), ec))
            continue;
        std::string name = std::string(folder) + "/" + p.stem().string();
        // Names carry no extension, so Hit.png and Hit.wav would otherwise list "Sounds/Hit"
        // twice.
        if (seen.insert(name).second) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool LeavesRoot(std::string_view path) {
    fs::path p{std::string(path)};
    // Joining a rooted path with `/` would discard the asset root. The root name is tested too
    // because "C:x" on Windows is not absolute.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return true;
    // Whole components are compared: "a..b" passes, while "Data/../Data/Stage" is refused although
    // it would end up inside.
    for (auto& part : p)
        if (part == "..") return true;
    return false;
}

}  // namespace

void Resources::SetRoot(fs::path root) {
    State& s = S();
    s.root = std::move(root);
    s.rootFound = !s.root.empty();
    ++s.generation;
}

uint64_t Resources::generation() {
    return S().generation;
}

const fs::path& Resources::Root() {
    State& s = S();
    if (!s.rootFound) {
        s.root = FindRoot();
        s.rootFound = true;
    }
    return s.root;
}

void Resources::SetManifestFile(std::optional<fs::path> file) {
    State& s = S();
    s.manifestFile = std::move(file);
    s.manifestRead = false;
    s.manifest.reset();
    ++s.generation;
}

fs::path Resources::FilePath(std::string_view path, std::string_view extension) {
    if (path.empty() || LeavesRoot(path)) {
        LogErrorOnce("asset-path:" + std::string(path),
                     "asset path '" + std::string(path) + "' leaves the asset root");
        return {};
    }
    // Appended as text, since replace_extension would turn "Stage.v2" into "Stage.json" and lose
    // the ".v2".
    return Root() / fs::path(std::string(path) + std::string(extension));
}

std::optional<std::string> Resources::LoadText(std::string_view path, std::string_view extension) {
    fs::path file = FilePath(path, extension);
    if (file.empty()) return std::nullopt;
    return ReadFile(file);
}

std::vector<std::string> Resources::ListFolder(std::string_view folder) {
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    if (LeavesRoot(folder)) return {};
    if (const auto& m = Manifest()) {
        // The manifest is final: a folder it lacks lists as empty and is not scanned.
        auto it = m->find(std::string(folder));
        return it == m->end() ? std::vector<std::string>{} : it->second;
    }
    return Scan(folder);
}

}  // namespace engine
