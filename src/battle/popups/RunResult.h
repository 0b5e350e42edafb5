#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
}
class Item_Reward;
class RewardData;

// What the run-end popups share: their reward icons and the way back to the lobby. Never instantiated.
class RunResult {
  public:
    RunResult() = delete;

    // One reward cell from `itemTemplate` under `parent`, popping in from scale 0 after `delay` seconds.
    // The tween dies with the cell.
    static Item_Reward* AddIcon(const std::string& itemTemplate, engine::GameObject* parent,
                                const RewardData& reward, float delay);
    // Fades to black, closes every popup, returns to the lobby removing the run, fades back and then lets
    // the rewards fly to the top bar. `beforeReward` runs as the fade back ends, before the fly-in queues
    // its level-ups; `afterFade` runs last.
    static void ReturnToLobby(int gold, int exp, bool isFirstGame, std::function<void()> afterFade = nullptr,
                              std::function<void()> beforeReward = nullptr);
};
