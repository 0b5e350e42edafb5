#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/PopupBase.h"
#include "core/PopupEntries.h"
#include "core/RewardData.h"
#include "engine/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}
class Popup_Toast;

// Owns the popup canvas "Canvas_Popup": the open popups (oldest first), a first-in-first-out queue of
// deferred shows, the back key, and the canvas's fixed children (input blocker, toast, loading and splash
// covers, full-screen fade). Every popup is opened through one ShowPopup_ entry (PopupEntries); a popup's
// template is "Prefabs/Popup/" + its name, and at most one popup of each name is open at a time.
//
// A missing template is logged and its entry does nothing: nothing is listed and nothing is queued, so the
// queue never waits for a popup that does not exist.
class PopupManager : public engine::Component, public PopupEntries<PopupManager> {
  public:
    using Callback = std::function<void()>;

    // The manager, attached to "Canvas_Popup" on first use. A scene without that canvas gets one from the
    // template "Prefabs/UI/Canvas_Popup"; null only when that fails too.
    static PopupManager* Instance();
    // The manager if it is attached, without attaching it.
    static PopupManager* GetInstanceOrigin() { return _instance.Get(); }

    engine::Ref<engine::GameObject> parent_Middle;
    engine::Ref<engine::GameObject> parent_Front;
    engine::Ref<engine::GameObject> parent_Top;
    engine::Ref<engine::GameObject> parent_Eff;
    engine::Ref<engine::GameObject> objTouchBlock;
    engine::Ref<Popup_Toast> popup_toast;
    engine::Ref<engine::GameObject> popup_Loading;
    engine::Ref<engine::GameObject> popup_Splash;
    engine::Ref<engine::Image> spFade;

    // --- Framework -----------------------------------------------------------------------------------

    // The listed popup of that name, or a new one from its template under `parent` (`parent_Front` when
    // null). A listed popup is moved to the end of the list, neither re-activated nor re-ordered among its
    // siblings. Null when the template is missing or its root has no T.
    template <class T>
    T* CreatePopup(const std::string& popupName, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = CreatePopupObject(popupName, parent);
        if (!go) return nullptr;
        T* popup = go->GetComponent<T>();
        if (!popup) engine::LogError("popup '" + popupName + "' lacks the component its entry expects");
        return popup;
    }
    // The first listed popup of that name (closing ones excluded).
    PopupBase* FindPopup(const std::string& popupName) const;
    // The first listed popup with a component T, as that component.
    template <class T>
    T* FindPopup() const {
        for (const auto& ref : popup)
            if (PopupBase* p = ref.Get(); p && !p->isClosing())
                if (T* t = p->gameObject()->GetComponent<T>()) return t;
        return nullptr;
    }
    // Drops a popup from the open list; nothing else.
    void HidePopup(PopupBase* closed);
    // The open popups, oldest first.
    std::vector<PopupBase*> OpenPopups() const;

    // Appends a deferred show and runs it at once when the queue is idle.
    void AddPopupQueue(Callback show);
    // Runs the next deferred show, or marks the queue idle.
    void StartPopupQueue();
    bool IsQueueBusy() const { return isQueuePopup; }
    size_t QueuedCount() const { return popupQueue.size(); }

    void SetBackButton(bool enabled) { isBackButton = enabled; }
    bool GetBackButton() const { return isBackButton; }
    // The back key. Does nothing while it is switched off, while the touch block or the loading cover is up
    // (a request is pending), or when the popup in front is back-locked. Otherwise it closes the newest
    // active popup (the newest listed one when none is active); with none open it offers pause in battle
    // and quitting in the lobby.
    void OnClick_BackButton();
    // How the back key tells battle from lobby: a battle is on while `lobby` is inactive, and `showPause`
    // opens the pause popup then. Unset, the back key with no popup open always offers to quit.
    void SetBattleHooks(engine::GameObject* lobby, Callback showPause);

    // Closes every open popup but `ignore` and empties the queue. A popup that refuses the close is closed
    // by force, so the list always ends empty (or holding `ignore` alone).
    void HideAllPopup(PopupBase* ignore = nullptr);

    // Shows the toast with a finished text, in front of every popup.
    void ShowPopup_Toast(const std::string& text);
    void ShowPopup_Loading(bool show);
    void ShowPopup_Splash(bool show);
    void ShowTouchBlock(bool show);
    // Fades the full-screen image in to black (the callback runs when it is opaque) or out from black (the
    // image is hidden, then the callback runs), 0.4 s after `delay` seconds, on unscaled time.
    void ShowFade(bool fadeIn, float delay, Callback endCB = nullptr);

    // --- Entry kinds -----------------------------------------------------------------------------------

    // Direct: create (or reuse) and show at once.
    template <class T, class Show>
    T* ShowDirect(const std::string& popupName, Show&& show, engine::GameObject* parent = nullptr) {
        T* p = CreatePopup<T>(popupName, parent);
        if (p) show(*p);
        return p;
    }
    // Single: nothing when a popup of that class is open.
    template <class T, class Show>
    T* ShowSingle(const std::string& popupName, Show&& show) {
        if (FindPopup<T>()) return nullptr;
        return ShowDirect<T>(popupName, std::forward<Show>(show));
    }
    // Toggle: closes the open popup of that class, else shows a new one.
    template <class T, class Show>
    T* ShowToggle(const std::string& popupName, Show&& show) {
        if (T* open = FindPopup<T>()) {
            open->hidePopup();
            return nullptr;
        }
        return ShowDirect<T>(popupName, std::forward<Show>(show));
    }
    // Queued: the popup is created at once and waits hidden in the list until its turn, when it is
    // activated and shown. While a popup of the same name is still open, the show waits for its turn and
    // only then creates its own popup, so each queued show has one popup and one close. False (and nothing
    // queued) when the template is missing.
    template <class T>
    bool ShowQueued(const std::string& popupName, std::function<void(T&)> show,
                    engine::GameObject* parent = nullptr) {
        return QueueShow(popupName, parent, [show = std::move(show)](engine::GameObject& go) {
            T* t = go.GetComponent<T>();
            if (t) show(*t);
            return t != nullptr;
        });
    }

    void OnDestroy() override;

  private:
    friend class PopupEntries<PopupManager>;
    static inline engine::Ref<PopupManager> _instance;

    void Bind(engine::GameObject* canvas);
    engine::GameObject* CreatePopupObject(const std::string& popupName, engine::GameObject* parent);
    bool QueueShow(const std::string& popupName, engine::GameObject* parent,
                   std::function<bool(engine::GameObject&)> show);
    void MoveAboveLayers(engine::GameObject* popupObject);
    void Prune();

    std::vector<engine::Ref<PopupBase>> popup;
    std::deque<Callback> popupQueue;
    bool isQueuePopup = false;
    bool isBackButton = true;
    engine::Ref<engine::GameObject> lobby_;
    Callback showPause_;
};
