/*
 * Parses the command line, prints the usage to stdout with status 0 for a help request or to
 * stderr with status 2 for a bad option, and otherwise runs the game.
 */
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "AppOptions.h"
#include "ExitCode.h"
#include "GameApp.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = AppOptions::Parse(argc, argv, error);
    if (!options) {
        if (error.empty()) {
            std::fputs(AppOptions::Usage(), stdout);
            return kExitOk;
        }
        std::fprintf(stderr, "pegbattle: %s\n%s", error.c_str(), AppOptions::Usage());
        return kExitBadCommandLine;
    }
    return GameApp(*options).Run();
}
