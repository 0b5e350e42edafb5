#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
namespace TableInfo {
struct ShopInfo;
}

// One gem offer (shop rows 1..6): its name and amount, for display only; it sells nothing.
class Item_GoodsGem : public engine::Component {
  public:
    engine::Ref<engine::Image> spBG;
    engine::Ref<engine::Image> spIcon;
    engine::Ref<engine::Text> lbTitle;
    engine::Ref<engine::Text> lbBonus;
    engine::Ref<engine::Text> lbValue;
    const TableInfo::ShopInfo* shopInfo = nullptr;

    void SetInfo(const TableInfo::ShopInfo* info);

    void Serialize(engine::Archive& ar) override;
};
