#pragma once

#include <functional>
#include <string>

class GameField;
class Player;

// The steps the stage-clear choices share. Never instantiated.
class BattlePopups {
  public:
    BattlePopups() = delete;

    // The battle field and its player, or null outside a battle.
    static GameField* Field();
    static Player* PlayerUnit();

    // The heal choice in percent of the maximum HP: the design value plus the heal ability's bonus.
    static int HealPercent();
    // Heals the player by the heal choice; returns the HP granted.
    static int HealPlayer();
    // The relic offer; false when it cannot be shown (then `onClose` is not kept).
    static bool ShowRelicOffer(std::function<void()> onClose);
    // After a clear choice: the relic offer when the stage has one, then the road.
    static void ContinueAfterChoice();
    // The fail popup; when it cannot be shown the run ends with a message instead of waiting for it.
    static void ShowFailed();
    // A run whose result popup cannot be shown ends rather than waiting for a close that never comes.
    static void EndRunWithoutPopup(const std::string& popupName);
};
