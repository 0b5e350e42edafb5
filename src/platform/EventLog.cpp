/*
 * Turns each event into one line of JSON and appends it to the file. The file is opened and closed
 * for each event, so no descriptor or buffer is held between calls. A failure goes to the error
 * log and not to the caller.
 */
#include "platform/EventLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace platform {
namespace {

std::string UtcNow() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    // The text takes 20 characters and a terminator, so 32 is enough.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

}  // namespace

EventLog::EventLog(std::filesystem::path file) : file_(std::move(file)) {}

void EventLog::Append(std::string_view channel, std::string_view name, const EventParams& params) const {
    if (file_.empty()) return;
    // The ordered type writes members in the order they are set here. A key given twice in
    // `params` keeps its first place and its last value.
    nlohmann::ordered_json line;
    line["utc"] = UtcNow();
    line["channel"] = channel;
    line["name"] = name;
    // Set even without parameters, so that such an event writes {} for them.
    line["params"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) line["params"][key] = value;
    // Invalid UTF-8 is replaced, where the default handler would throw. Newlines inside values are
    // escaped, so an event stays on one line.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    // One write per line on an append-only descriptor: lines never interleave, and a crash loses at most
    // the line being written.
    int fd = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (fd >= 0) ::close(fd);
    if (!ok)
        engine::LogErrorOnce("EventLog:" + file_.string(), "Cannot write the event log " + file_.string());
}

}  // namespace platform
