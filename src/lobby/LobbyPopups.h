#pragma once

class Item_Equip;

// The popups above the lobby that its screens open. The lobby sits below the popups, so it reaches them only
// through this; the defaults open nothing, and the game installs the real ones once at start-up.
class LobbyPopups {
  public:
    virtual ~LobbyPopups() = default;

    // The detail card of the owned item on `tile`.
    virtual void ShowPopup_EquipInfo(Item_Equip* /*tile*/) {}
    // A read-only card of an item the player does not own.
    virtual void ShowPopup_EquipInfo(int /*equipIdx*/, int /*grade*/, int /*level*/) {}
    virtual void ShowPopup_EquipMerge() {}
    // The store review request; false when the game has none (the caller goes on without it).
    virtual bool ShowPopup_Review() { return false; }

    // `popups` must outlive every lobby (null: the defaults).
    static void Install(LobbyPopups* popups);
    static LobbyPopups& Get();
};
