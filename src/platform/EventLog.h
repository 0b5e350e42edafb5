#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Parameters of one event, in the order they were given; values are texts.
using EventParams = std::vector<std::pair<std::string, std::string>>;

// The local record of what the outside services would have sent: one JSON object per line,
//   {"utc":"2025-03-07T14:05:09Z","channel":"backend","name":"ads_gold","params":{"idx":"3"}}
// appended to a file in the player's data folder. Nothing leaves the machine. Main thread only.
class EventLog {
  public:
    // An empty path records nothing.
    explicit EventLog(std::filesystem::path file);

    // Appends one line. A file that cannot be written is reported once and the event is dropped.
    void Append(std::string_view channel, std::string_view name, const EventParams& params) const;

    const std::filesystem::path& file() const { return file_; }

  private:
    std::filesystem::path file_;
};

}  // namespace platform
