#pragma once

#include <functional>
#include <vector>

#include "core/PopupBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
namespace TableInfo {
struct RelicInfo;
}

// The relic offer: up to three relics the run does not own. Taking one (through its details) or skipping
// runs `closeCB` once and closes. The back key cannot close it.
class Popup_Clear_Relic : public PopupBase {
  public:
    engine::Ref<engine::Text> lbTitle;
    engine::Ref<engine::Button> btnRefresh;
    std::vector<engine::Ref<engine::Text>> list_RelicName;
    std::vector<engine::Ref<engine::Image>> list_RelicIamge;
    std::vector<engine::Ref<engine::Text>> list_RelicDesc;
    bool isRefresh = true;
    std::vector<const TableInfo::RelicInfo*> list_Relic;
    std::function<void()> closeCB;

    void ShowPopup_Clear_Relic(std::function<void()> cb);
    void RedrawRelic();
    void OnClick_ItemRelic(int order);
    // Redraws the same offer (the template keeps the button hidden).
    void OnClick_Refresh();
    void OnClick_Close();

    void Serialize(engine::Archive& ar) override;

  private:
    bool finished_ = false;
};
