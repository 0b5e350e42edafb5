#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Shared set-up for the loader fuzz harnesses: the shipped assets as the resource root, the design tables
// loaded from them (held in memory so each run does not reread the disk), and the engine's log silenced.
namespace fuzz {

// Once per process; every harness calls it first.
void Init();

// The input as text.
inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Splits "<head>\n<rest>" at the first newline; false when there is none.
bool SplitFirstLine(std::string_view text, std::string_view& head, std::string_view& rest);

// The shipped text of a resource ("Data/Stage"), or empty when there is none.
const std::string& ShippedText(const std::string& path);

// Loads every design table from the shipped texts, with `path` read as `replacement` (when not empty)
// and the remote values given. Returns what StartLoadTableData returned.
bool LoadTables(const std::string& path = {}, std::string_view replacement = {});

// Runs one loader call. While PEG_FUZZ_KNOWN holds "number-overflow", the JSON library's error for a
// number too large for a double, which escapes today's template, scene and table loaders (a known finding
// being mended), ends the input instead of the run; any other error still does.
void RunLoader(const std::function<void()>& body);

// A finding the sanitizers would not see on their own (a wrong result): prints and aborts.
[[noreturn]] void Fail(std::string_view what);

}  // namespace fuzz
