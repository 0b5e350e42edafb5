#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Item_GoodsGem;

// The gem offers: six display cards for shop rows 1 to 6.
class Group_Gem : public engine::Component {
  public:
    std::vector<engine::Ref<Item_GoodsGem>> listGem;

    void SetInfo();

    void Serialize(engine::Archive& ar) override;
};
