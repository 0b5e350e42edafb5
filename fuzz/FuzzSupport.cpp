/*
 * Prepares the process once, then lets a harness reload the design tables with one resource
 * swapped. Init installs a text source that checks the replacement pair kept here and otherwise
 * reads the cached shipped text, so LoadTables only sets the pair and starts a load. The pair and
 * the cache are shared without a lock, which ties these calls to one thread at a time.
 */
#include "FuzzSupport.h"

#include "BuildPaths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <cstring>
#include <nlohmann/json.hpp>

#include "core/LocalizationManager.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "tools/ToolsTypes.h"

namespace fuzz {

namespace {

std::map<std::string, std::string>& Cache() {
    static std::map<std::string, std::string> cache;
    return cache;
}

std::string Replaced;
std::string ReplacedPath;

}  // namespace

void Init() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterToolsTypes();
    engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    engine::Resources::SetRoot(PEG_SOURCE_ASSETS);
    engine::Resources::SetManifestFile(std::filesystem::path(PEG_MANIFEST_PATH));
    engine::Runtime::Reset();
    auto& tm = TableManager::Instance();
    tm.SetPreferenceStore(nullptr);
    tm.SetDeviceLanguage("en");
    tm.SetAfterLoad(nullptr);
    tm.SetTextSource([](const std::string& path) -> std::optional<std::string> {
        // An empty replacement text still counts as a replacement; only an empty path turns the
        // swap off.
        if (!ReplacedPath.empty() && path == ReplacedPath) return Replaced;
        const std::string& text = ShippedText(path);
        if (text.empty()) return std::nullopt;
        return text;
    });
    if (!LoadTables()) Fail("the shipped tables do not load: " + tm.GetLoadError());
}

bool SplitFirstLine(std::string_view text, std::string_view& head, std::string_view& rest) {
    const size_t nl = text.find('\n');
    // On failure head and rest keep their old values. "a\nb\nc" splits into "a" and "b\nc"; both
    // are views into the caller's text.
    if (nl == std::string_view::npos) return false;
    head = text.substr(0, nl);
    rest = text.substr(nl + 1);
    return true;
}

const std::string& ShippedText(const std::string& path) {
    // A file that cannot be opened is cached as empty text, so the disk is tried once per path.
    // The returned reference stays valid as the map grows, because std::map does not move its
    // elements.
    auto [it, added] = Cache().try_emplace(path);
    if (added) {
        std::ifstream in(std::filesystem::path(PEG_SOURCE_ASSETS) / (path + ".json"), std::ios::binary);
        std::ostringstream s;
        if (in) s << in.rdbuf();
        it->second = s.str();
    }
    return it->second;
}

bool LoadTables(const std::string& path, std::string_view replacement) {
    // Both are set on each call, so a call with the defaults also drops an earlier replacement.
    ReplacedPath = path;
    Replaced.assign(replacement);
    const bool ok = TableManager::Instance().StartLoadTableData();
    ReplacedPath.clear();
    return ok;
}

void RunLoader(const std::function<void()>& body) {
    static const bool tolerate = [] {
        const char* known = std::getenv("PEG_FUZZ_KNOWN");
        return known && std::strstr(known, "number-overflow");
    }();
    try {
        body();
    } catch (const nlohmann::json::out_of_range& e) {
        // 406 is the JSON library's id for a number overflow; other out_of_range errors are thrown
        // on.
        if (!tolerate || e.id != 406) throw;
        // The exception left the loader midway, so the runtime is reset before the next input.
        engine::Runtime::Reset();
    }
}

void Fail(std::string_view what) {
    std::fprintf(stderr, "fuzz finding: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace fuzz
