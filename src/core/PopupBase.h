#pragma once

#include <functional>

#include "engine/core/Component.h"

// Base of every popup. A popup's object carries the popup's template name (its class name); PopupManager
// lists it from its creation until it closes, and a closed popup is destroyed at the end of the frame.
class PopupBase : public engine::Component {
  public:
    // Runs first when the popup closes.
    std::function<void()> _closeCB;
    // The back key may not close this popup: it closes through its own buttons.
    bool isDontBackButton = false;
    // Shown through the queue; its close lets the next queued popup show.
    bool isQueue = false;

    void SetPopupQueue(bool queued) { isQueue = queued; }
    void setCloseCB(std::function<void()> cb) { _closeCB = std::move(cb); }
    void SetDontBackButton(bool locked) { isDontBackButton = locked; }
    bool IsDontBackButton() const { return isDontBackButton; }

    // Closes the popup: runs the close callback, hides the object, drops the template of its name from the
    // cache and the popup from the open list, lets the queue move on when the queue was showing it, and
    // destroys the object. Closing a popup that is already closing does nothing. Popups that refuse or
    // delay a close override this and call it when they finally close.
    virtual void hidePopup();

    // Inside hidePopup or already closed: the manager no longer hands it out.
    bool isClosing() const { return closing_; }

  private:
    friend class PopupManager;
    bool closing_ = false;
    // The queue reached this popup and showed it; a queued popup closed before its turn does not move the
    // queue on (its turn is skipped instead).
    bool queueTurn_ = false;
};
