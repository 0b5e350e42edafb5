#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}
namespace TableInfo {
struct RelicInfo;
}

// A run relic on the pause screen; a tap shows its details without the add button.
class Item_Pause_Relic : public engine::Component {
  public:
    engine::Ref<engine::Image> spIcon;
    const TableInfo::RelicInfo* info = nullptr;

    void SetInfo(int relicIdx);
    void OnClick_Info();

    void Serialize(engine::Archive& ar) override;
};
