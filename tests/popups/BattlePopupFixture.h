#pragma once

#include <string>

#include "support/GameSceneFixture.h"

// The real game scene started headless with the terms accepted, waiting in the first battle.
class BattlePopupFixture : public testing_support::GameSceneTest {
  protected:
    void SetUp() override;

    // Taps the middle of the object found at `path` (a name, then child names).
    static void Tap(const std::string& path);
    static void PressBack();
    static engine::GameObject* Find(const std::string& path);

    GameScene* game = nullptr;
    PopupManager* pm = nullptr;
};
