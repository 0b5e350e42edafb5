#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BattleEvents.h"

namespace testing_support {

// Stands in for the game scene's answer to the battle: records what the battle asked for, and lets a test
// answer the popups and the scene flow.
class BattleEventsProbe : public BattleEvents {
  public:
    struct Text {
        std::string text;
        engine::Color color;
    };
    std::vector<Text> texts;
    std::vector<int> coins;
    std::vector<std::string> sounds;
    int trashRedraws = 0, nextMonsterRedraws = 0;
    int clears = 0, clearSelects = 0, fails = 0, revives = 0, ends = 0;
    std::vector<int> nextStages;

    // How a test answers the choice popup and the relic chest (unset: no popup, the battle goes on to the
    // road) and the revive offer (unset: it stays open).
    std::function<void()> onClearSelect;
    std::function<void(std::function<void()>)> onClearRelic;
    std::function<void(std::function<void()>)> onRevive;
    // The scene flow takes the next stage (recorded only); otherwise the field builds it itself.
    bool takeNextStage = false;

    void ShowBattleDmg(engine::Vec3, const std::string& text, engine::Color color) override {
        texts.push_back({text, color});
    }
    void StartBattleGoldEff(int gold, engine::Vec3) override { coins.push_back(gold); }
    void RedrawTrashButton() override { ++trashRedraws; }
    void RedrawNextMonsterInfo() override { ++nextMonsterRedraws; }
    bool ShowPopup_Clear() override {
        ++clears;
        return true;
    }
    bool ShowPopup_Clear_Select() override {
        ++clearSelects;
        if (!onClearSelect) return false;
        onClearSelect();
        return true;
    }
    bool ShowPopup_Clear_Relic(std::function<void()> closeCB) override {
        if (!onClearRelic) return false;
        onClearRelic(std::move(closeCB));
        return true;
    }
    void ShowPopup_Failed() override { ++fails; }
    bool ShowPopup_Revive(std::function<void()> reviveCB) override {
        ++revives;
        if (onRevive) onRevive(std::move(reviveCB));
        return true;
    }
    bool NextStage(int, int stage) override {
        if (!takeNextStage) return false;
        nextStages.push_back(stage);
        return true;
    }
    void EndRun() override { ++ends; }
    void PlaySfx(std::string_view name, float) override { sounds.emplace_back(name); }
};

}  // namespace testing_support
