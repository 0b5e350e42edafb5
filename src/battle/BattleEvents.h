#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

// What the battle tells the rest of the game as it runs: the HUD's redraws and floating texts, the popups of
// a stage end or a death, the scene flow's next stage and end of run, and its sounds. The game scene, which
// owns the battle, the HUD and the popups, hands its answer to the battle field; the field passes it to the
// units and the board. Every call is optional: the defaults do nothing, so a battle without a game scene
// (unit tests, the board editor) runs.
class BattleEvents {
  public:
    virtual ~BattleEvents() = default;
    // The answer that does nothing, for parts that have no field to ask.
    static BattleEvents& None() {
        static BattleEvents none;
        return none;
    }

    // HUD.
    // Parent of the monsters' floating widgets, or null.
    virtual engine::GameObject* MonsterUIParent() { return nullptr; }
    virtual void ShowPegDmgEff(engine::Vec3 /*pos*/, int /*dmg*/, engine::Color /*color*/) {}
    virtual void ShowBattleDmg(engine::Vec3 /*pos*/, const std::string& /*text*/, engine::Color /*color*/) {}
    virtual void StartBattleGoldEff(int /*gold*/, engine::Vec3 /*pos*/) {}
    virtual void InitNextBall() {}
    virtual void RemoveNextBall(int /*order*/) {}
    virtual void StartReloadAni() {}
    virtual void RedrawTrashButton() {}
    virtual void RedrawMonsterCount() {}
    virtual void RedrawExp() {}
    virtual void RedrawNextMonsterInfo() {}
    // Shrinks the current-ball picture (after a shot or a discard).
    virtual void HideCurrentBall() {}
    // Hides the aiming hint.
    virtual void HideGuideTuto() {}

    // Popups. False when none opened: the battle then goes on as if it had closed at once.
    virtual bool ShowPopup_Clear() { return false; }
    virtual bool ShowPopup_Clear_Select() { return false; }
    virtual bool ShowPopup_Clear_Upgrade() { return false; }
    // The relic chest of a road; `closeCB` runs when the player has chosen.
    virtual bool ShowPopup_Clear_Relic(std::function<void()> /*closeCB*/) { return false; }
    virtual void ShowPopup_Failed() {}
    // The ad revive offer; `reviveCB` runs when the ad was watched.
    virtual bool ShowPopup_Revive(std::function<void()> /*reviveCB*/) { return false; }

    // Scene flow. False when nobody moved the run on: the field then builds the next stage itself.
    virtual bool NextStage(int /*chapter*/, int /*stage*/) { return false; }
    // Ends the run and returns to the lobby (the design data cannot build a stage).
    virtual void EndRun() {}

    virtual void PlaySfx(std::string_view /*name*/, float /*volume*/ = 0.6f) {}
};
