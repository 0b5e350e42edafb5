#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

// The local stand-in for the remote-configuration server: a flat JSON object of key -> number, string or
// boolean. The service keeps every value as the text it was given (numbers in their JSON form).
class RemoteConfigFile {
  public:
    using Values = std::map<std::string, std::string, std::less<>>;
    struct Content {
        bool ok = false;  // false: the fetch ends faulted
        Values values;
        std::string error;
    };

    // Members that are not a number, a string or a boolean are skipped with a log.
    static Content Parse(std::string_view text);
    // A file that does not exist holds no overrides (that is not a fault); one that cannot be read or
    // parsed is.
    static Content Read(const std::filesystem::path& file);
};

}  // namespace platform
