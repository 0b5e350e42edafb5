#pragma once

#include "battle/GameScenePopups.h"
#include "lobby/LobbyPopups.h"

// The meta popups the game root and the lobby open, shown through the popup manager.
class MetaPopups : public GameScenePopups, public LobbyPopups {
  public:
    bool ShowPopup_Term(std::function<void()> accepted) override;
    bool ShowPopup_LevelUp(int level, const RewardDatas& rewards) override;
    bool ShowPopup_Unlock_Shop() override;
    bool ShowPopup_Unlock_Equip() override;
    bool ShowPopup_Tuto_Pininfo() override;
    void ShowPopup_EquipInfo(Item_Equip* tile) override;
    void ShowPopup_EquipInfo(int equipIdx, int grade, int level) override;
    void ShowPopup_EquipMerge() override;
    void ShowPopup_SpecialEquipInfo() override;
    void ShowPopup_Reward(const std::vector<RewardData>& list) override;
    void ShowPopup_BoxOpen(int boxIdx, const std::vector<RewardData>& datas) override;
    void ShowPopup_RatioInfo(int boxIdx) override;
    void ShowPopup_BuyItem(const RewardData& data, int pType, int pValue, Callback buyCB) override;
    void ShowPopup_BuyEquip(const RewardData& data, int pType, int pValue, Callback buyCB) override;
    void ShowPopup_BuyEnergy() override;
    bool ShowPopup_Unlock_Chapter(int unlockChapter) override;
    bool ShowPopup_IntroCartoon() override;
    void ShowPopup_SelectChapter(Callback chosen) override;
    void ShowPopup_Offline() override;
    void ShowPopup_GemPass() override;
    void ShowPopup_First_Reward() override;
    void ShowPopup_Sevenday_Mission(int day) override;
    void ShowPopup_Setting() override;
    bool ShowPopup_Review() override;
    // Development builds only: the key C and the battle tab's button.
    void ShowPopup_Cheat() override;

    // Installs one process-wide instance for the game scene and the lobby; calling it again changes nothing.
    static void Install();
};
