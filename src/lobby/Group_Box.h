#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Item_BoxShop;

// The key boxes: three cards for shop rows 201 (silver-key box), 202 (gold-key box) and 203 (ten gold-key
// boxes), in that order.
class Group_Box : public engine::Component {
  public:
    static constexpr int kFirstRow = 201;

    std::vector<engine::Ref<Item_BoxShop>> listBox;

    // Binds the cards to their rows; also after every box bought or claimed.
    void SetInfo();
    // The cards' key and gem prices only.
    void RedrawItemCount();

    void Awake() override;
    void Serialize(engine::Archive& ar) override;
};
