#pragma once

#include "battle/BattleEvents.h"
#include "engine/core/Ref.h"

class GameScene;
class IngameUI;

// The battle's notifications as the game scene answers them: the HUD (IngameUI) redraws, the popup entries
// of PopupManager open, the scene flow moves to the next stage or back to the lobby, the sounds play.
// Without a scene (a HUD shown over a bare battle) the field builds its next stage itself.
class GameBattleEvents final : public BattleEvents {
  public:
    explicit GameBattleEvents(GameScene* scene) : scene_(scene) {}
    void SetHud(IngameUI* hud);

    engine::GameObject* MonsterUIParent() override;
    void ShowPegDmgEff(engine::Vec3 pos, int dmg, engine::Color color) override;
    void ShowBattleDmg(engine::Vec3 pos, const std::string& text, engine::Color color) override;
    void StartBattleGoldEff(int gold, engine::Vec3 pos) override;
    void InitNextBall() override;
    void RemoveNextBall(int order) override;
    void StartReloadAni() override;
    void RedrawTrashButton() override;
    void RedrawMonsterCount() override;
    void RedrawExp() override;
    void RedrawNextMonsterInfo() override;
    void HideCurrentBall() override;
    void HideGuideTuto() override;

    bool ShowPopup_Clear() override;
    bool ShowPopup_Clear_Select() override;
    bool ShowPopup_Clear_Upgrade() override;
    bool ShowPopup_Clear_Relic(std::function<void()> closeCB) override;
    void ShowPopup_Failed() override;
    bool ShowPopup_Revive(std::function<void()> reviveCB) override;

    bool NextStage(int chapter, int stage) override;
    void EndRun() override;
    void PlaySfx(std::string_view name, float volume) override;

  private:
    IngameUI* Hud() const;

    GameScene* scene_;
    engine::Ref<IngameUI> hud_;
};
