#pragma once

#include "battle/GameScenePopups.h"

// The meta popups the game root opens, shown through the popup manager.
class MetaPopups : public GameScenePopups {
  public:
    bool ShowPopup_Term(std::function<void()> accepted) override;
    bool ShowPopup_LevelUp(int level, const RewardDatas& rewards) override;

    // Installs one process-wide instance for the game scene; calling it again changes nothing.
    static void Install();
};
