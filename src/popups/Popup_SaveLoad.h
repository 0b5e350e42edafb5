#pragma once

#include <string>

#include "core/PopupBase.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The confirmation of a cloud save or load, and the driver of the call. While a call is out the loading
// cover is up, the back key is off and Yes does nothing; every answer (or its failure) takes the cover down
// and ends in a toast or, for a load that succeeds, in the restored game. An answer that arrives after the
// popup was closed still takes the cover down and toasts, but restores nothing.
class Popup_SaveLoad : public PopupBase {
  public:
    engine::Ref<engine::Text> lbTitle;
    engine::Ref<engine::Text> lbData;
    engine::Ref<engine::Text> lbBtnYes;
    engine::Ref<engine::GameObject> objSave;
    engine::Ref<engine::GameObject> objLoad;
    std::string saveload_Type;

    void ShowPopup_SaveLoad(const std::string& saveloadType);
    void OnClick_Yes();
    void OnClick_No();

    // A cloud call is out.
    bool IsPending() const { return pending_; }

    void Serialize(engine::Archive& ar) override;

  private:
    void StartSave();
    void StartLoad();
    bool pending_ = false;
};
