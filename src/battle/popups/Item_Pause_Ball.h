#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
namespace TableInfo {
struct BallInfo;
}

// A run ball on the pause screen; a tap shows its details without the add button.
class Item_Pause_Ball : public engine::Component {
  public:
    engine::Ref<engine::Image> spIcon;
    engine::Ref<engine::Text> lbLevel;
    const TableInfo::BallInfo* info = nullptr;
    int level = 1;

    void SetInfo(int ballIdx, int level_);
    void OnClick_Info();

    void Serialize(engine::Archive& ar) override;
};
