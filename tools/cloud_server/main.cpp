// cloud_server: the game's cloud document server. Prints "listening 127.0.0.1:<port>" once ready and stops
// cleanly on SIGTERM or SIGINT.
#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

#include "CloudServer.h"

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: cloud_server [--port N] [--db FILE] [--max-document-bytes N]\n"
                 "                    [--fail-next N] [--delay-ms N] [--drop-next N]\n");
}

// Accepts a whole, non-negative decimal number: "12x" fails because text is left over, "-1"
// because of the sign, and an empty value because there are no digits.
bool ParseInt(std::string_view text, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    CloudServer::Options options;
    // 0 lets the system choose a free port; the line printed later tells which.
    long long port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            Usage();
            return 0;
        }
        // Each option other than --help takes a value, so a name at the end of the line is a usage
        // error.
        if (i + 1 >= argc) {
            Usage();
            return 2;
        }
        const std::string_view value = argv[++i];
        long long n = 0;
        const bool isInt = ParseInt(value, n);
        // The file name is taken as it is, even when it is a number. For the others a value out of
        // range falls through to the error below, and the upper limits keep the casts to int
        // exact.
        if (arg == "--db")
            options.db = std::string(value);
        else if (arg == "--port" && isInt && n <= 65535)
            port = n;
        else if (arg == "--max-document-bytes" && isInt && n > 0)
            options.maxDocumentBytes = static_cast<size_t>(n);
        else if (arg == "--fail-next" && isInt && n <= 1'000'000)
            options.failNext = static_cast<int>(n);
        else if (arg == "--delay-ms" && isInt && n <= 600'000)
            options.delayMs = static_cast<int>(n);
        else if (arg == "--drop-next" && isInt && n <= 1'000'000)
            options.dropNext = static_cast<int>(n);
        else {
            std::fprintf(stderr, "cloud_server: bad option %s %s\n", argv[i - 1], argv[i]);
            Usage();
            return 2;
        }
    }

    // Signals are taken by one thread with sigwait; the server's threads, started later, inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection that the client has closed then returns an error instead of ending
    // the process.
    signal(SIGPIPE, SIG_IGN);

    CloudServer server(options);
    // Checked before Bind because a server that failed to open has no routes.
    if (!server.error().empty()) {
        std::fprintf(stderr, "cloud_server: %s\n", server.error().c_str());
        return 1;
    }
    const int bound = server.Bind(static_cast<int>(port));
    if (bound < 0) {
        std::fprintf(stderr, "cloud_server: cannot bind 127.0.0.1:%lld\n", port);
        return 1;
    }
    std::thread waiter([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    std::printf("listening 127.0.0.1:%d\n", bound);
    // Listen blocks, and output to a pipe is buffered, so without the flush a parent waiting for
    // this line would not see it.
    std::fflush(stdout);
    const bool served = server.Listen();
    // Wakes the waiter when the server ended by itself.
    pthread_kill(waiter.native_handle(), SIGTERM);
    // The waiter uses the server by reference, so it has to end before the server is destroyed.
    waiter.join();
    std::fprintf(stderr, "cloud_server: stopped\n");
    return served ? 0 : 1;
}
