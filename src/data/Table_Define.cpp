/*
 * Loads the key-to-number constants and lets remote values override them at load time, so later
 * lookups read a single merged map. Parsing goes through the row buffer of the base class: it is
 * filled first, read row by row, then cleared. The getters never fail: a missing key reads as
 * zero, and the integer getter passes the stored float through a clamping truncation.
 */
#include "data/Table_Define.h"

#include <cmath>
#include <limits>

#include "engine/Log.h"

void Table_Define::jsonParse(const TextResource* resource, const RemoteValues& remote) {
    if (!resource) return;
    SetJsonParse(*resource);
    for (int i = 0; i < GetDataCount(); ++i) {
        std::string key = GetData_String(i, "idx");
        float value = GetData_Float(i, "value");
        // Tested before the remote lookup, so a repeated row neither replaces the stored value nor
        // logs a bad remote value again. Keys left from an earlier call win too, as infos is not
        // cleared here.
        if (infos.contains(key)) continue;  // the first row of a key wins
        if (auto it = remote.find(key); it != remote.end()) {
            if (auto number = ParseDouble(it->second)) {
                value = static_cast<float>(*number);
            } else {
                engine::LogError("Remote value of define \"" + key + "\" is not a number (\"" + it->second +
                                 "\"); the table value stays");
            }
        }
        // The key is moved only here, after its last use in the lookup and the log message.
        infos.emplace(std::move(key), value);
    }
    ClearJsonData();
}

float Table_Define::GetValue(std::string_view key) const {
    auto it = infos.find(key);
    return it == infos.end() ? 0.0f : it->second;
}

int Table_Define::GetValueInt(std::string_view key) const {
    auto it = infos.find(key);
    return it == infos.end() ? 0 : Truncate(it->second);
}

// For example 2.9 gives 2, -2.9 gives -2 and 3e9 gives 2147483647. The range tests must come
// before the cast, because casting an out-of-range or NaN value to int is undefined; infinities
// end in the clamps as well.
int Table_Define::Truncate(float value) {
    if (std::isnan(value)) return 0;
    double t = std::trunc(static_cast<double>(value));
    if (t >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (t <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}
