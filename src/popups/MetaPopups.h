#pragma once

#include "battle/GameScenePopups.h"
#include "lobby/LobbyPopups.h"

// The meta popups the game root and the lobby open, shown through the popup manager.
class MetaPopups : public GameScenePopups, public LobbyPopups {
  public:
    bool ShowPopup_Term(std::function<void()> accepted) override;
    bool ShowPopup_LevelUp(int level, const RewardDatas& rewards) override;
    void ShowPopup_EquipInfo(Item_Equip* tile) override;
    void ShowPopup_EquipInfo(int equipIdx, int grade, int level) override;
    void ShowPopup_EquipMerge() override;
    void ShowPopup_SpecialEquipInfo() override;

    // Installs one process-wide instance for the game scene and the lobby; calling it again changes nothing.
    static void Install();
};
