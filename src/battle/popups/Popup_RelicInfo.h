#pragma once

#include <functional>

#include "core/PopupBase.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace TableInfo {
struct RelicInfo;
}

// A relic's details: with the add button (from the relic offer; adding gives the run the relic and runs
// `addCB`) or with OK only.
class Popup_RelicInfo : public PopupBase {
  public:
    engine::Ref<engine::Image> spIcon;
    engine::Ref<engine::Text> lbName;
    engine::Ref<engine::Text> lbDesc;
    engine::Ref<engine::GameObject> objAddBall;
    engine::Ref<engine::GameObject> objOK;
    const TableInfo::RelicInfo* info = nullptr;
    std::function<void()> addCB;
    int relicIdx = 0;

    void ShowPopup_RelicInfo(int idx, bool addRelic, std::function<void()> cb);
    void OnClick_Add();
    void OnClick_Close();

    void Serialize(engine::Archive& ar) override;

  private:
    bool added_ = false;
};
