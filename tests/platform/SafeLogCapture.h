/*
 * Puts itself in as the engine's log sink for its lifetime, sorts the lines into errors and the
 * rest, and counts them by fragment for a test.
 */
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

// Collects log lines while alive; the backend logs from its worker threads, so this one locks.
class SafeLogCapture {
  public:
    SafeLogCapture() {
        // The sink holds this object's address, hence no copies. Nested captures must end in
        // reverse order, or the wrong sink is put back.
        previous_ = engine::SetLogSink([this](engine::LogLevel level, std::string_view message) {
            std::lock_guard lock(mutex_);
            (level == engine::LogLevel::Error ? errors_ : infos_).emplace_back(message);
        });
    }
    ~SafeLogCapture() { engine::SetLogSink(std::move(previous_)); }
    SafeLogCapture(const SafeLogCapture&) = delete;
    SafeLogCapture& operator=(const SafeLogCapture&) = delete;

    int Errors(std::string_view fragment) const { return Count(errors_, fragment); }
    int Infos(std::string_view fragment) const { return Count(infos_, fragment); }
    int ErrorCount() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(errors_.size());
    }

  private:
    // Takes the mutex itself, and it is not recursive, so a caller must not hold it. A fragment
    // found twice in one line still adds 1.
    int Count(const std::vector<std::string>& lines, std::string_view fragment) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& line : lines) n += line.find(fragment) != std::string::npos;
        return n;
    }

    mutable std::mutex mutex_;
    std::vector<std::string> errors_;
    std::vector<std::string> infos_;
    engine::LogSink previous_;
};
