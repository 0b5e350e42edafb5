#pragma once

#include <string>

#include "support/GameSceneFixture.h"

// The real game scene started headless with the terms accepted, waiting in the first battle.
class BattlePopupFixture : public testing_support::GameSceneTest {
  protected:
    void SetUp() override;

    // Taps the middle of the object found at `path` (a name, then child names).
    static void Tap(const std::string& path) { TapPath(path); }
    static void PressBack();

    GameScene* game = nullptr;
    PopupManager* pm = nullptr;
};
