/*
 * Holds one process-wide pointer to the installed popups; while it is null, Get hands out a
 * do-nothing default object.
 */
#include "battle/GameScenePopups.h"

namespace {

GameScenePopups*& Installed() {
    static GameScenePopups* popups = nullptr;
    return popups;
}

}  // namespace

void GameScenePopups::Install(GameScenePopups* popups) {
    Installed() = popups;
}

GameScenePopups& GameScenePopups::Get() {
    static GameScenePopups defaults;
    return Installed() ? *Installed() : defaults;
}
