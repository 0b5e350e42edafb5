#pragma once

#include <functional>

// The battle's popups, while the popup framework is not part of the build. The popups fill these in; an
// empty hook is skipped (the loop then waits where the popup would have been).
class BattlePopupLink {
  public:
    static BattlePopupLink& Instance();
    static void Reset();

    // Chapter clear: grants the run's rewards and leads back to the lobby.
    std::function<void()> showClear;
    // Clear choices (new ball or heal; ball upgrade or heal); on close they offer the relic choice when the
    // stage has one and then call GameField::ReadyStageRoad.
    std::function<void()> showClearSelect;
    std::function<void()> showClearUpgrade;
    // The relic chest of a road; `onClose` runs when the player has chosen.
    std::function<void(std::function<void()> onClose)> showClearRelic;
    std::function<void()> showFailed;
    // The ad revive offer; `onRevive` runs when the ad was watched.
    std::function<void(std::function<void()> onRevive)> showRevive;
    // The pin explanation of the first stage.
    std::function<void()> showTutoPinInfo;
};
