#pragma once

#include "profile/ProfileEvents.h"

// The profile's notifications that open meta popups: each level gained becomes a page of the level-up
// popup; the first item announces the equipment tab. The game's events object forwards these two calls
// here (or derives from this class).
class ProfilePopupEvents : public ProfileEvents {
  public:
    void ShowPopup_LevelUp(int level, const RewardDatas& rewards) override;
    void ShowPopup_Unlock_Equip() override;
};
