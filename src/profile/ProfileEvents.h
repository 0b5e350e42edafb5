#pragma once

class RewardDatas;

// What the profile tells the screens and the battle when its state changes. Every notification is
// optional: the default does nothing, so the profile works before any screen exists (at start-up, in
// tests). The game binds one implementation (ProfileServices::SetEvents).
class ProfileEvents {
  public:
    virtual ~ProfileEvents() = default;

    // Top bar.
    virtual void RedrawGoods() {}
    virtual void RedrawLevel() {}
    // Battle tab dots.
    virtual void Redraw_SevenDayMission_Reddot() {}
    virtual void RedrawGemPass_Reddot() {}
    // Popups: one call per level gained (the popup shows several as pages); the equipment unlock.
    virtual void ShowPopup_LevelUp(int /*level*/, const RewardDatas& /*rewards*/) {}
    virtual void ShowPopup_Unlock_Equip() {}
    // Immediate relic effects on the running battle.
    virtual void AddMaxHP(int /*value*/) {}
    virtual void RedrawBall() {}
    virtual void SetTrashMaxCount(int /*count*/) {}
    virtual void SetPegDurable(int /*durable*/) {}
    // Asked, not told: whether the equipment tab puts an alert dot on items of this index and grade.
    virtual bool IsEquipAlarm(int /*idx*/, int /*grade*/) const { return false; }
    // A cloud bundle was written: rebuild the game state from the records (touch block, restart).
    virtual void RestartGame() {}
};
