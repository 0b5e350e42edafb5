#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class IdxLevelData;

// One row of the upgrade list: a run ball and its level. A tap runs `touchCB` with the row while the
// row is enabled.
class Item_UpgradeBall : public engine::Component {
  public:
    engine::Ref<engine::Image> spIcon;
    engine::Ref<engine::Text> lbLevel;
    bool isButtonEnable = true;
    // The run record's own ball: a level-up through it lasts for the rest of the run.
    std::shared_ptr<IdxLevelData> ballData;
    std::function<void(Item_UpgradeBall&)> touchCB;

    void SetInfo(std::shared_ptr<IdxLevelData> data, std::function<void(Item_UpgradeBall&)> cb);
    const std::shared_ptr<IdxLevelData>& GetBallData() const { return ballData; }
    void SetButtonEnable(bool enable) { isButtonEnable = enable; }
    void OnClick_Button();

    void Serialize(engine::Archive& ar) override;
};
