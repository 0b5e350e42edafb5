#pragma once

#include "core/PopupBase.h"

// The request to rate the game in the store, shown through the queue. Yes marks the review as done (saved,
// so it is never asked again) and opens the store's prompt; No leaves it to be asked at the next occasion.
// The back key cannot close it.
class Popup_Review : public PopupBase {
  public:
    void ShowPopup_Review();
    void OnClick_Yes();
    void OnClick_No();
};
