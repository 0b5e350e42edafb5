/*
 * Passes clipboard text and URLs to SDL when a real video driver is running, and otherwise logs
 * and returns false. Callers reach it through Get, which prefers an installed replacement.
 */
#include "engine/core/Shell.h"

#include <SDL.h>

#include <cstring>

#include "engine/Log.h"

namespace engine {

namespace {

Shell*& Installed() {
    static Shell* shell = nullptr;
    return shell;
}

// A headless run has no desktop to hand a page or a text to.
bool HasDesktop() {
    // SDL returns null here while its video subsystem is not initialised, which also counts as no
    // desktop.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

}  // namespace

bool Shell::SetClipboardText(const std::string& text) {
    if (!HasDesktop()) {
        LogInfo("clipboard: no desktop, text not copied");
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        LogError(std::string("clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool Shell::OpenURL(const std::string& url) {
    if (!HasDesktop()) {
        LogInfo("browser: no desktop, not opened: " + url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        LogError("browser: " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void Shell::Install(Shell* shell) { Installed() = shell; }

Shell& Shell::Get() {
    // The fallback is built on the first call and serves whenever null is installed.
    static Shell system;
    Shell* shell = Installed();
    return shell ? *shell : system;
}

}  // namespace engine
