#pragma once

#include <string>
#include <vector>

#include "engine/Log.h"

// Collects error lines while alive, so a test can see that a fault was reported (and how often).
class LogCapture {
  public:
    LogCapture() {
        previous_ = engine::SetLogSink([this](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Error) errors.emplace_back(message);
        });
    }
    ~LogCapture() { engine::SetLogSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(std::string_view fragment) const {
        int n = 0;
        for (const auto& e : errors) n += e.find(fragment) != std::string::npos;
        return n;
    }

    std::vector<std::string> errors;

  private:
    engine::LogSink previous_;
};
