#pragma once

#include <functional>

class RewardDatas;

// The popups of the subsystems above the battle that the game root opens: the terms before the first game.
// The defaults show nothing and go on at once, so a program built without those subsystems still starts;
// the game installs the real ones once at start-up.
class GameScenePopups {
  public:
    virtual ~GameScenePopups() = default;

    // Asks the player to accept the terms; `accepted` runs once they are. False when the popup could not
    // be shown (its template is broken), so the caller can say why instead of waiting forever.
    virtual bool ShowPopup_Term(std::function<void()> accepted) {
        accepted();
        return true;
    }

    // Queues a page of the level-up popup; false when the game has no such popup (the caller tells the
    // player another way).
    virtual bool ShowPopup_LevelUp(int /*level*/, const RewardDatas& /*rewards*/) { return false; }

    // Queues the announcement of a chapter a clear has just opened; false when the game has none.
    virtual bool ShowPopup_Unlock_Chapter(int /*unlockChapter*/) { return false; }
    // The intro comic of the first start, above everything; false when the game has none.
    virtual bool ShowPopup_IntroCartoon() { return false; }
    // Queues the announcement of the shop and the skill tab that the first run opens (behind the level-ups
    // already queued), which then starts the shop tutorial; false when the game has none.
    virtual bool ShowPopup_Unlock_Shop() { return false; }
    // Queues the announcement of the equipment tab when the first item arrives, which then starts the
    // equipment tutorial; false when the game has none.
    virtual bool ShowPopup_Unlock_Equip() { return false; }

    // The pin explanation of the first battle, whose close starts the speed-boost tutorial; false when the
    // game has none (the caller then keeps it unseen for a later build).
    virtual bool ShowPopup_Tuto_Pininfo() { return false; }

    // Queues the store review request after a chapter clear; false when the game has none.
    virtual bool ShowPopup_Review() { return false; }
    // Opens the developer cheat panel, or closes it when it is open; development builds only.
    virtual void ShowPopup_Cheat() {}

    // The installed popups, or the defaults; `popups` must outlive every game scene (null: the defaults).
    static void Install(GameScenePopups* popups);
    static GameScenePopups& Get();
};
