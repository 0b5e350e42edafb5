#pragma once

#include "core/PopupBase.h"

// The pegs explained once in the first battle; the content is static in the template. Closing it starts
// the speed-boost tutorial unless the run already has the boost or ads are removed.
class Popup_Tuto_Pininfo : public PopupBase {
  public:
    void ShowPopup_Tuto_Pininfo() {}
    void hidePopup() override;

    void Serialize(engine::Archive& ar) override;
};
