/*
 * Loads named calendar dates, letting remote values override the table. For each row a valid
 * remote date is taken first, then the row's own text; if neither parses, the load stops with a
 * data error. GetDateTime reads the result.
 */
#include "data/Table_Time.h"

#include "engine/Log.h"

namespace {

// Builds the number digit by digit, so "07" gives 7, and refuses signs and spaces. It does not
// check the length: pos + count must lie within s, which ParseDate ensures by its size test.
bool Digits(std::string_view s, size_t pos, size_t count, int& out) {
    out = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<DateTime> Table_Time::ParseDate(std::string_view text) {
    if (text.size() != 10 && text.size() != 19) return std::nullopt;
    int fields[6] = {0, 0, 0, 0, 0, 0};
    // Field start and width: yyyy-MM-dd[-HH-mm-ss]
    static constexpr size_t kPos[6] = {0, 5, 8, 11, 14, 17};
    static constexpr size_t kWidth[6] = {4, 2, 2, 2, 2, 2};
    // The short form fills three fields only; the time fields keep their 0, which means midnight.
    size_t count = text.size() == 10 ? 3 : 6;
    for (size_t f = 0; f < count; ++f) {
        // The separator sits just before the field: the month starts at 5, so position 4 must hold
        // the dash.
        if (f > 0 && text[kPos[f] - 1] != '-') return std::nullopt;
        if (!Digits(text, kPos[f], kWidth[f], fields[f])) return std::nullopt;
    }
    return DateTime::FromCivil(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
}

void Table_Time::jsonParse(const TextResource* resource, const RemoteValues& remote) {
    if (!resource) return;
    SetJsonParse(*resource);
    for (int i = 0; i < GetDataCount(); ++i) {
        std::string key = GetData_String(i, "idx");
        std::string text = GetData_String(i, "value");
        std::optional<DateTime> date;
        if (auto it = remote.find(key); it != remote.end()) {
            date = ParseDate(it->second);
            // An operator's typo must not stop every client from starting: keep the table's date.
            if (!date)
                engine::LogError("Remote value of date \"" + key + "\" is not a date (\"" + it->second +
                                 "\"); the table value stays");
        }
        if (!date) date = ParseDate(text);
        if (!date)
            ThrowDataError(i, "value", "\"" + text + "\" is neither yyyy-MM-dd nor yyyy-MM-dd-HH-mm-ss");
        infos.try_emplace(std::move(key), *date);
    }
    ClearJsonData();
}

DateTime Table_Time::GetDateTime(std::string_view key) const {
    auto it = infos.find(key);
    return it == infos.end() ? dateTime : it->second;
}
