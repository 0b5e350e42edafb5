#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/PopupBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class IdxLevelData;
class Item_UpgradeBall;

// One run ball before and after a level-up. Upgrading raises the run record's own ball by one level and
// runs `cb_upgrade`; a ball at level 3 shows its values without the upgrade button.
class Popup_Clear_UpgradeBall : public PopupBase {
  public:
    engine::Ref<engine::Text> lbName;
    engine::Ref<engine::Image> spIcon;
    engine::Ref<engine::Text> lbNor_Be, lbNor_Af, lbCri_Be, lbCri_Af, lbDesc_Be, lbDesc_Af;
    engine::Ref<engine::Button> btnUpgrade;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::GameObject> objNorValue, objNorNextValue, objCriValue, objCriNextValue;
    std::function<void()> cb_upgrade;
    std::vector<engine::Ref<Item_UpgradeBall>> list_Item;
    std::shared_ptr<IdxLevelData> ballData;

    void ShowPopup_Clear_UpgradeBall(const std::shared_ptr<IdxLevelData>& data, std::function<void()> cb);
    void OnClick_Upgrade();
    void OnClick_Close();

    void Serialize(engine::Archive& ar) override;

  private:
    bool upgraded_ = false;
};
