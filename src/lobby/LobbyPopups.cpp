/*
 * Holds the installed popup set and falls back to a do-nothing default while none is installed.
 */
#include "lobby/LobbyPopups.h"

namespace {

LobbyPopups*& Installed() {
    static LobbyPopups* popups = nullptr;
    return popups;
}

}  // namespace

void LobbyPopups::Install(LobbyPopups* popups) {
    Installed() = popups;
}

LobbyPopups& LobbyPopups::Get() {
    static LobbyPopups defaults;
    return Installed() ? *Installed() : defaults;
}
