#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
}
class BigInt;

// What the run-end popups share: their reward icons and the way back to the lobby. Never instantiated.
class RunResult {
  public:
    RunResult() = delete;

    // One reward icon from `itemTemplate` (children "Icon" and "Count") under `parent`, popping in from
    // scale 0 after `delay` seconds. The tween dies with the icon.
    static engine::GameObject* AddIcon(const std::string& itemTemplate, engine::GameObject* parent, int type,
                                       int idx, const BigInt& amount, float delay);
    // Fades to black, closes every popup, returns to the lobby removing the run, fades back and then lets
    // the rewards fly to the top bar. `afterFade` runs last.
    static void ReturnToLobby(int gold, int exp, bool isFirstGame, std::function<void()> afterFade = nullptr);
};
