#pragma once

#include <functional>
#include <vector>

#include "core/RewardData.h"

class Item_Equip;

// The popups above the lobby that its screens open. The lobby sits below the popups, so it reaches them only
// through this; the defaults open nothing, and the game installs the real ones once at start-up.
class LobbyPopups {
  public:
    using Callback = std::function<void()>;

    virtual ~LobbyPopups() = default;

    // The detail card of the owned item on `tile`.
    virtual void ShowPopup_EquipInfo(Item_Equip* /*tile*/) {}
    // A read-only card of an item the player does not own.
    virtual void ShowPopup_EquipInfo(int /*equipIdx*/, int /*grade*/, int /*level*/) {}
    // The read-only card of the shop's special items, with its tabs.
    virtual void ShowPopup_SpecialEquipInfo() {}
    virtual void ShowPopup_EquipMerge() {}
    // The store review request; false when the game has none (the caller goes on without it).
    virtual bool ShowPopup_Review() { return false; }

    // Rewards the caller has already granted.
    virtual void ShowPopup_Reward(const std::vector<RewardData>& /*list*/) {}
    // The opening of a box the caller has already drawn and granted.
    virtual void ShowPopup_BoxOpen(int /*boxIdx*/, const std::vector<RewardData>& /*datas*/) {}
    virtual void ShowPopup_RatioInfo(int /*boxIdx*/) {}
    // Purchase confirmations: the popup checks the wallet, pays, grants, and then runs `buyCB`.
    virtual void ShowPopup_BuyItem(const RewardData& /*data*/, int /*pType*/, int /*pValue*/, Callback /*buyCB*/) {}
    virtual void ShowPopup_BuyEquip(const RewardData& /*data*/, int /*pType*/, int /*pValue*/, Callback /*buyCB*/) {}
    virtual void ShowPopup_BuyEnergy() {}
    // The chapter carousel; `chosen` runs once a chapter has been chosen and saved.
    virtual void ShowPopup_SelectChapter(Callback /*chosen*/) {}

    // The battle tab's side buttons.
    virtual void ShowPopup_Setting() {}
    virtual void ShowPopup_Offline() {}
    virtual void ShowPopup_Sevenday_Mission(int /*day*/) {}
    virtual void ShowPopup_GemPass() {}
    virtual void ShowPopup_First_Reward() {}
    // Development builds only; release builds leave the default.
    virtual void ShowPopup_Cheat() {}

    // `popups` must outlive every lobby (null: the defaults).
    static void Install(LobbyPopups* popups);
    static LobbyPopups& Get();
};
