#pragma once

#include "core/PopupBase.h"

// The help page about the monsters' debuffs; everything it shows is in its template.
class Popup_DeBuff_Info : public PopupBase {
  public:
    void ShowPopup_DeBuff_Info() {}
};
