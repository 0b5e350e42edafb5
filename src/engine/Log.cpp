/*
 * Passes messages to the installed sink, or to stderr without one. One mutex guards both the sink
 * and the set of keys already reported.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace engine {
namespace {

std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
LogSink& Sink() {
    static LogSink s;
    return s;
}

void Write(LogLevel level, std::string_view message) {
    // The sink is copied under the lock but called outside it, so a sink can itself log without
    // deadlocking.
    LogSink sink;
    {
        std::lock_guard lock(Mutex());
        sink = Sink();
    }
    if (sink) {
        sink(level, message);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", level == LogLevel::Info ? "info" : "error",
                 static_cast<int>(message.size()), message.data());
}

}  // namespace

void LogInfo(std::string_view message) {
    Write(LogLevel::Info, message);
}
void LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}

LogSink SetLogSink(LogSink sink) {
    std::lock_guard lock(Mutex());
    LogSink old = std::move(Sink());
    Sink() = std::move(sink);
    return old;
}

void LogErrorOnce(std::string_view key, std::string_view message) {
    static std::set<std::string, std::less<>> seen;
    {
        // The lock must end before LogError, which takes the same non-recursive mutex in Write.
        std::lock_guard lock(Mutex());
        if (!seen.emplace(key).second) return;
    }
    LogError(message);
}

}  // namespace engine
