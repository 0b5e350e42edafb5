#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
namespace TableInfo {
struct BallInfo;
}

// One card of the ball offer: a ball at the level it would join the run. A tap opens its details with
// the add button; adding runs `cb`.
class Item_Select_Ball : public engine::Component {
  public:
    engine::Ref<engine::Text> lbTitle;
    engine::Ref<engine::Text> lbLevel;
    engine::Ref<engine::Text> lbAtk;
    engine::Ref<engine::Text> lbCri;
    engine::Ref<engine::Text> lbDesc;
    engine::Ref<engine::Image> spIcon;
    std::function<void()> cb;
    const TableInfo::BallInfo* info = nullptr;
    int level = 1;

    void SetInfo(int ballIdx, int level_, std::function<void()> cb_);
    void OnClick_Select();

    void Serialize(engine::Archive& ar) override;
};
