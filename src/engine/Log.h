#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

// Logging at information and error level. Messages go to stderr unless a sink is installed (tests use one to
// assert that a fault was reported).
void LogInfo(std::string_view message);
void LogError(std::string_view message);

using LogSink = std::function<void(LogLevel, std::string_view)>;
// Replaces the sink; returns the previous one. An empty sink restores stderr output.
LogSink SetLogSink(LogSink sink);

// Logs an error only the first time `key` is seen: for misses that would otherwise repeat every frame.
void LogErrorOnce(std::string_view key, std::string_view message);

}  // namespace engine
