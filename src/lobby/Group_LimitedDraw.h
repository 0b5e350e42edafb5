#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The time-limited special draw: one or ten items of the special box for gems, shown while the offer runs.
// Every fiftieth draw holds an S-grade item, every tenth single draw and every ten-draw an elite item. A draw
// pays, counts, draws and grants in one call; the box opening only shows what was granted.
class Group_SpecialEquip : public engine::Component {
  public:
    static constexpr int kRowOne = 204;
    static constexpr int kRowTen = 205;
    // The odds shown, and the look of the box opening (the ten-box offer's).
    static constexpr int kRatioBox = 103;
    static constexpr int kOpenLook = 203;

    engine::Ref<engine::Text> lbTimer;
    engine::Ref<engine::Text> lbDesc10;
    engine::Ref<engine::Text> lbDesc50;
    engine::Ref<engine::Text> lbPrice_1;
    engine::Ref<engine::Text> lbPrice_10;
    float timer = 0;

    // Countdown labels and prices, then the offer's time left.
    void SetInfo();
    // The time left; the group shows exactly while the offer runs.
    void RedrawTimer();
    void OnClick_Buy_One();
    void OnClick_Buy_Ten();
    void OnClick_EquipInfo();
    void OnClick_RatioInfo();

    void Update() override;
    void Serialize(engine::Archive& ar) override;

  private:
    void Draw(int row, int draws);
};
