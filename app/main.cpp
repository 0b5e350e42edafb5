#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "AppOptions.h"
#include "GameApp.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = AppOptions::Parse(argc, argv, error);
    if (!options) {
        if (error.empty()) {
            std::fputs(AppOptions::Usage(), stdout);
            return 0;
        }
        std::fprintf(stderr, "pegbattle: %s\n%s", error.c_str(), AppOptions::Usage());
        return 2;
    }
    return GameApp(*options).Run();
}
