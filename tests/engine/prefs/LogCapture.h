/*
 * Installs itself as the engine's log sink for its lifetime, keeps messages of level Error, and
 * puts the previous sink back when destroyed.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/Log.h"

namespace prefs_test {

// Collects the errors logged while it lives.
class LogCapture {
  public:
    LogCapture()
        : previous_(engine::SetLogSink([this](engine::LogLevel level, std::string_view message) {
              if (level == engine::LogLevel::Error) errors.emplace_back(message);
          })) {}
    ~LogCapture() { engine::SetLogSink(previous_); }
    // The installed sink points at this object, so it has to stay where it was built.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors;

  private:
    engine::LogSink previous_;
};

}  // namespace prefs_test
