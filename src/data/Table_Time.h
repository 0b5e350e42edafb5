#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/GameUtil.h"
#include "data/TableBase.h"

// Fixed calendar dates ("Time": idx -> "yyyy-MM-dd" or "yyyy-MM-dd-HH-mm-ss"). The first row of a key wins;
// a remote value of the same key replaces the row's text when it is itself a valid date. A table text in
// neither form stops the load, even in a row that would be dropped.
class Table_Time : public TableBase {
  public:
    std::map<std::string, DateTime, std::less<>> infos;
    DateTime dateTime;  // never assigned: 0001-01-01 00:00:00

    static constexpr std::string_view shop_s_pack = "shop_s_pack";

    void jsonParse(const TextResource* resource, const RemoteValues& remote = {});

    // The date of the key, or 0001-01-01 00:00:00 when the table lacks it.
    DateTime GetDateTime(std::string_view key) const;

    // Exactly "yyyy-MM-dd" (midnight) or "yyyy-MM-dd-HH-mm-ss"; no white space; a real calendar date.
    static std::optional<DateTime> ParseDate(std::string_view text);
};
