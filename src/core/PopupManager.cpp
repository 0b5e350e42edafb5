/*
 * Opens, lists, queues and closes the popups of a single canvas. CreatePopupObject enters a popup
 * in the `popup` list, newest last, and HidePopup takes it out. Deferred shows run through
 * QueueShow, AddPopupQueue and StartPopupQueue: a turn that shows a popup leaves isQueuePopup set,
 * and the next show waits until StartPopupQueue is called again. The back key and HideAllPopup
 * both work from the same list, which can hold hidden popups that are still waiting for their
 * turn.
 */
#include "core/PopupManager.h"

#include <algorithm>

#include "core/GameResources.h"
#include "core/LocalizationManager.h"
#include "core/Popup_Notice.h"
#include "core/Popup_Toast.h"
#include "core/TweenIds.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

namespace {

constexpr const char* kCanvasName = "Canvas_Popup";
constexpr const char* kCanvasTemplate = "Prefabs/UI/Canvas_Popup";
constexpr float kFadeSeconds = 0.4f;
// Closing rounds in HideAllPopup: close callbacks may open further popups, which are closed in turn.
constexpr int kHideAllRounds = 8;

}  // namespace

PopupManager* PopupManager::Instance() {
    if (PopupManager* pm = _instance.Get()) return pm;
    engine::GameObject* canvas = engine::GameObject::Find(kCanvasName);
    if (!canvas) {
        engine::LogInfo("no Canvas_Popup in the scene; building it from " + std::string(kCanvasTemplate));
        canvas = engine::Templates::Instantiate(kCanvasTemplate);
        if (!canvas) return nullptr;
        // Find searches by this name, so a canvas built from the template must carry it whatever
        // its root was called.
        canvas->SetName(kCanvasName);
    }
    PopupManager* pm = canvas->GetComponent<PopupManager>();
    if (!pm) pm = canvas->AddComponent<PopupManager>();
    _instance = pm;
    pm->Bind(canvas);
    return pm;
}

// Looks up the fixed children once, by name. A missing child is logged and leaves its reference
// null, which the loading, splash, touch block and toast methods take as nothing to do.
void PopupManager::Bind(engine::GameObject* canvas) {
    auto child = [canvas](const char* name) {
        engine::GameObject* c = canvas->FindChild(name);
        if (!c) engine::LogError(std::string("Canvas_Popup has no child '") + name + "'");
        return c;
    };
    parent_Middle = child("parent_Middle");
    parent_Front = child("parent_Front");
    parent_Top = child("parent_Top");
    parent_Eff = child("parent_Eff");
    objTouchBlock = child("Touch_Block");
    engine::GameObject* toast = child("Popup_Toast");
    popup_toast = toast ? toast->GetComponent<Popup_Toast>() : nullptr;
    popup_Loading = child("Loading");
    popup_Splash = child("Popup_Splash");
    engine::GameObject* fade = child("Image_Fade");
    spFade = fade ? fade->GetComponent<engine::Image>() : nullptr;
}

// Queued shows made by QueueShow capture `this`, so they must not outlive the manager.
void PopupManager::OnDestroy() {
    popupQueue.clear();
    isQueuePopup = false;
}

// Drops the entries whose popup is gone. Code that dereferences list entries without a test, as
// the back key does, has to call this first.
void PopupManager::Prune() {
    popup.erase(std::remove_if(popup.begin(), popup.end(), [](const auto& r) { return !r; }), popup.end());
}

// Unlike FindPopup, this includes popups that are already closing.
std::vector<PopupBase*> PopupManager::OpenPopups() const {
    std::vector<PopupBase*> out;
    for (const auto& r : popup)
        if (PopupBase* p = r.Get()) out.push_back(p);
    return out;
}

// A closing popup no longer holds its name, so a new one of that name can be created while the old
// one is still finishing.
PopupBase* PopupManager::FindPopup(const std::string& popupName) const {
    for (const auto& r : popup)
        if (PopupBase* p = r.Get(); p && !p->isClosing() && p->gameObject()->name() == popupName) return p;
    return nullptr;
}

// Also sweeps out dead entries. The popup is neither closed nor destroyed here.
void PopupManager::HidePopup(PopupBase* closed) {
    popup.erase(
        std::remove_if(popup.begin(), popup.end(), [closed](const auto& r) { return !r || r == closed; }),
        popup.end());
}

engine::GameObject* PopupManager::CreatePopupObject(const std::string& popupName,
                                                    engine::GameObject* parent) {
    Prune();
    if (PopupBase* open = FindPopup(popupName)) {
        // Removing and appending makes the popup the newest: with A, B, C listed, asking for A
        // leaves B, C, A, and the back key then meets A first. `parent` is ignored on this path.
        HidePopup(open);
        popup.emplace_back(open);
        return open->gameObject();
    }
    auto tpl = GameResources::GetPopup(popupName);
    if (!tpl) return nullptr;  // logged by the cache
    if (!parent) parent = parent_Front.Get();
    std::string error;
    engine::GameObject* go = engine::Templates::Instantiate(*tpl, parent, &error);
    if (!go) {
        engine::LogError("popup '" + popupName + "' cannot be built: " + error);
        GameResources::RemovePopup(popupName);
        return nullptr;
    }
    // FindPopup compares object names, so without this the popup could not be found again by the
    // name it was asked for.
    go->SetName(popupName);
    if (PopupBase* p = go->GetComponent<PopupBase>()) popup.emplace_back(p);
    return go;
}

// Has two routes. A free name gets its popup now, hidden until its turn; a taken name queues only
// the request. True means the show was queued: on the second route a build that fails later just
// passes its turn on.
bool PopupManager::QueueShow(const std::string& popupName, engine::GameObject* parent,
                             std::function<bool(engine::GameObject&)> show) {
    auto turn = [](PopupBase* p, const std::function<bool(engine::GameObject&)>& showOp) {
        // The flags are set before activation and show, so a popup that closes itself during
        // either already carries them.
        p->isQueue = true;
        p->queueTurn_ = true;
        p->gameObject()->SetActive(true);
        if (!showOp(*p->gameObject())) p->hidePopup();  // the wrong component: do not hold the queue
    };
    if (FindPopup(popupName)) {
        // That name is taken by a popup still open: this show builds its own popup when its turn comes.
        engine::Ref<engine::GameObject> parentRef(parent);
        // Tells a caller who gave no parent (parent_Front is used) from one whose parent was
        // destroyed during the wait (the turn is skipped).
        bool hadParent = parent != nullptr;
        AddPopupQueue([this, popupName, parentRef, hadParent, show, turn] {
            if (hadParent && !parentRef) {
                StartPopupQueue();
                return;
            }
            engine::GameObject* go = CreatePopupObject(popupName, parentRef.Get());
            PopupBase* p = go ? go->GetComponent<PopupBase>() : nullptr;
            if (!p) {
                // A turn that shows nothing must start the next one itself; otherwise isQueuePopup
                // stays true and later shows are only appended.
                StartPopupQueue();
                return;
            }
            turn(p, show);
        });
        return true;
    }
    engine::GameObject* go = CreatePopupObject(popupName, parent);
    PopupBase* p = go ? go->GetComponent<PopupBase>() : nullptr;
    if (!p) {
        // An object without a PopupBase was never listed, so it is destroyed here rather than left
        // behind.
        if (go) engine::GameObject::Destroy(go);
        return false;
    }
    // Hidden but listed, so a second queued show of this name finds it and takes the branch above.
    // This must come before AddPopupQueue: an idle queue runs the show at once, and hiding
    // afterwards would undo it.
    go->SetActive(false);
    p->SetPopupQueue(true);
    engine::Ref<PopupBase> ref(p);
    AddPopupQueue([this, ref, show, turn] {
        PopupBase* q = ref.Get();
        if (!q || q->isClosing()) {
            StartPopupQueue();  // closed while it waited: skip its turn
            return;
        }
        turn(q, show);
    });
    return true;
}

// With an idle queue and three shows added in a row, the first runs at once and, while its popup
// stays open, the other two wait.
void PopupManager::AddPopupQueue(Callback show) {
    popupQueue.push_back(std::move(show));
    if (!isQueuePopup) StartPopupQueue();
}

void PopupManager::StartPopupQueue() {
    if (popupQueue.empty()) {
        isQueuePopup = false;
        return;
    }
    // Set before the show runs, so a show added from inside it is appended instead of starting on
    // top of it.
    isQueuePopup = true;
    // Taken off the queue before it runs, because the show may call StartPopupQueue again or clear
    // the queue.
    Callback next = std::move(popupQueue.front());
    popupQueue.pop_front();
    if (next) next();
}

void PopupManager::SetBattleHooks(engine::GameObject* lobby, Callback showPause) {
    lobby_ = lobby;
    showPause_ = std::move(showPause);
}

void PopupManager::OnClick_BackButton() {
    if (!isBackButton) return;
    // A pending request (an ad, a cloud call, a run starting) owns the screen until it answers.
    if ((objTouchBlock && objTouchBlock->activeSelf()) || (popup_Loading && popup_Loading->activeSelf()))
        return;
    Prune();
    if (!popup.empty()) {
        PopupBase* chosen = nullptr;
        // Newest first, skipping hidden ones: with an active shop followed by a queued gift still
        // waiting, the shop gets the key.
        for (auto it = popup.rbegin(); it != popup.rend() && !chosen; ++it)
            if ((*it)->gameObject()->activeSelf()) chosen = it->Get();
        if (!chosen) chosen = popup.back().Get();
        // A locked popup swallows the key; it does not pass to the popup beneath.
        if (chosen->IsDontBackButton()) return;
        auto* notice = chosen->gameObject()->GetComponent<Popup_Notice>();
        if (notice && notice->IsBackAsNo())
            notice->AnswerNo();
        else
            chosen->hidePopup();
        return;
    }
    // In battle (the lobby is off, or the build has none) back offers the pause.
    if (showPause_ && (!lobby_ || !lobby_->activeInHierarchy())) {
        showPause_();
        return;
    }
    ShowPopup_Notice("", LocalizationManager::Instance().GetLocal("str_exit"),
                     [] { engine::Runtime::RequestQuit(); });
}

void PopupManager::HideAllPopup(PopupBase* ignore) {
    // Held as a reference because a close callback may destroy the popup that was to be kept.
    engine::Ref<PopupBase> keep(ignore);
    for (int round = 0; round < kHideAllRounds; ++round) {
        // Emptied before the closes of each round, so that a closing popup finds no queued show to
        // start.
        popupQueue.clear();
        isQueuePopup = false;
        Prune();
        // Closing a popup can change `popup`, so the loop walks a copy, and each entry is tested
        // again because an earlier close may have destroyed it.
        std::vector<engine::Ref<PopupBase>> snapshot;
        for (auto& r : popup)
            if (!(keep && r == keep.Get())) snapshot.push_back(r);
        if (snapshot.empty()) break;
        for (auto& r : snapshot) {
            PopupBase* p = r.Get();
            if (!p || p->isClosing()) continue;
            p->hidePopup();
            // Popups that page on or finish an animation first are closed by force.
            if (r && !p->isClosing()) p->PopupBase::hidePopup();
        }
    }
    popupQueue.clear();
    isQueuePopup = false;
    // Whatever is still open after the last round is destroyed without calling hidePopup. Popups
    // already closing are left to finish.
    for (auto& r : popup)
        if (PopupBase* p = r.Get(); p && p != keep.Get() && !p->isClosing())
            engine::GameObject::Destroy(p->gameObject());
    popup.clear();
    if (keep) popup.push_back(keep);
}

// Places the popup directly under the canvas, beside the layer parents, and last among them.
void PopupManager::MoveAboveLayers(engine::GameObject* popupObject) {
    popupObject->SetParent(gameObject());
    popupObject->SetAsLastSibling();
}

void PopupManager::ShowPopup_Toast(const std::string& text) {
    Popup_Toast* toast = popup_toast.Get();
    if (!toast) return;
    toast->ShowPopup_Toast(text);
    // Repeated at each show, since MoveAboveLayers may have put a popup last in the meantime.
    toast->gameObject()->SetAsLastSibling();
}

void PopupManager::ShowPopup_Loading(bool show) {
    if (popup_Loading) popup_Loading->SetActive(show);
}

void PopupManager::ShowPopup_Splash(bool show) {
    if (popup_Splash) popup_Splash->SetActive(show);
}

void PopupManager::ShowTouchBlock(bool show) {
    if (objTouchBlock) objTouchBlock->SetActive(show);
}

void PopupManager::ShowFade(bool fadeIn, float delay, Callback endCB) {
    engine::Image* img = spFade.Get();
    if (!img) {
        // Without an image the callback still runs, at once, so a caller waiting on the fade goes
        // on.
        if (endCB) endCB();
        return;
    }
    // A fade still running would keep writing the alpha against the new one.
    engine::TweenManager::KillTarget(img);
    engine::TweenManager::KillTarget(img->gameObject());
    img->gameObject()->SetActive(true);
    // The start alpha is set now and holds through the delay: fading out with a delay of 1 keeps
    // the screen black for 1 s, and the image is hidden at 1.4 s.
    img->color = engine::Color{0, 0, 0, fadeIn ? 0.0f : 1.0f};
    engine::Ref<engine::Image> ref(img);
    auto done = [ref, fadeIn, endCB = std::move(endCB)] {
        if (!fadeIn && ref) ref->gameObject()->SetActive(false);
        if (endCB) endCB();
    };
    engine::Tween::ToFloat(
        img, [img] { return img->color.a; }, [img](float a) { img->SetAlpha(a); }, fadeIn ? 1.0f : 0.0f,
        kFadeSeconds)
        .SetDelay(delay)
        .SetUnscaled()
        .SetId(TweenIds::Fade)
        .OnComplete(std::move(done));
}
