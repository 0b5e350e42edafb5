#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The battle HUD's entry points the battle calls, while the HUD is not part of the build. The HUD fills
// these in when it starts; empty hooks are skipped.
class BattleHudLink {
  public:
    static BattleHudLink& Instance();
    static void Reset();

    // Parent of the monsters' floating widgets on the battle canvas.
    engine::Ref<engine::GameObject> parent_MonUI;

    std::function<void(engine::Vec3 pos, int dmg, engine::Color color)> showPegDmgEff;
    std::function<void(engine::Vec3 pos, std::string text, engine::Color color)> showBattleDmg;
    std::function<void()> initNextBall;
    std::function<void(int index)> removeNextBall;
    std::function<void()> startReloadAni;
    std::function<void()> redrawTrashButton;
    std::function<void()> redrawMonsterCount;
    std::function<void()> redrawExp;
    std::function<void()> redrawNextMonsterInfo;
    // Shrinks the current-ball picture (after a shot or a discard).
    std::function<void()> hideCurrentBall;
    // Hides the aiming hint.
    std::function<void()> hideGuideTuto;
    std::function<void(int gold, engine::Vec3 pos)> startBattleGoldEff;

    void ShowPegDmgEff(engine::Vec3 pos, int dmg, engine::Color color) const {
        if (showPegDmgEff) showPegDmgEff(pos, dmg, color);
    }
    void ShowBattleDmg(engine::Vec3 pos, std::string text, engine::Color color) const {
        if (showBattleDmg) showBattleDmg(pos, std::move(text), color);
    }
    static void Call(const std::function<void()>& fn) {
        if (fn) fn();
    }
};
