#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The game executable's command line.
struct AppOptions {
    bool headless = false;
    int64_t frames = -1;  // stop after this many frames; -1 runs until quit
    std::string dataDir;  // saves; empty = the user's data folder
    std::optional<uint64_t> seed;
    std::string scene;
    std::string assets;
    std::string screenshot;  // PNG of the last frame, written at exit
    int width = 450, height = 800;

    static const char* Usage();
    // Parses argv; on a bad option returns nullopt and sets `error`.
    static std::optional<AppOptions> Parse(int argc, char** argv, std::string& error);
};
