#pragma once

#include "profile/ProfileEvents.h"

class GameScene;

// The profile's notifications as the game scene answers them: the lobby's top bar and dots, relic effects
// on the running battle, ball card redraws, level-ups and the restart after a cloud load.
class GameSceneEvents final : public ProfileEvents {
  public:
    explicit GameSceneEvents(GameScene& scene) : scene_(scene) {}

    void RedrawGoods() override;
    void RedrawLevel() override;
    void Redraw_SevenDayMission_Reddot() override;
    void RedrawGemPass_Reddot() override;
    bool IsEquipAlarm(int idx, int grade) const override;
    void ShowPopup_LevelUp(int level, const RewardDatas& rewards) override;
    void ShowPopup_Unlock_Equip() override;
    void AddMaxHP(int value) override;
    void RedrawBall() override;
    void SetTrashMaxCount(int count) override;
    void SetPegDurable(int durable) override;
    void RestartGame() override;

  private:
    GameScene& scene_;
};
