#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Item_GoodsGold;

// The gold offers: three cards for shop rows 101, 102 and 103.
class Group_Gold : public engine::Component {
  public:
    std::vector<engine::Ref<Item_GoodsGold>> listGem;

    void SetInfo();

    void Serialize(engine::Archive& ar) override;
};
