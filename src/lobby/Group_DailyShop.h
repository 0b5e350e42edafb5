#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GridLayoutGroup;
class Text;
}  // namespace engine
class Item_DailyShop;

// The daily shop: six cards for the six daily slots and the countdown to the next draw. Drawing new
// offers when a day has passed is the profile's job; the group only asks for it when it opens on stale
// offers.
class Group_DailyShop : public engine::Component {
  public:
    engine::Ref<engine::Text> lbRefreshTimer;
    engine::Ref<engine::GridLayoutGroup> layout;
    std::vector<engine::Ref<Item_DailyShop>> listDaily;
    float timer = 0;

    // Draws new offers when due and binds card i to slot i + 1.
    void SetInfo();
    // The time left until the game clock's next midnight.
    void RedrawTimer();

    void Update() override;
    void Serialize(engine::Archive& ar) override;

  private:
    // The next midnight of the game clock when the cards were bound; it moves when the day rolls over.
    int64_t boundNextDay_ = 0;
};
