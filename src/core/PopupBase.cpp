#include "core/PopupBase.h"

#include "core/CoreTypes.h"
#include "core/GameResources.h"
#include "core/PopupManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"

// Templates bind close buttons to "hidePopup" of any popup; the call goes to the popup's own override.
void RegisterPopupBase() {
    engine::TypeRegistry::Register<PopupBase>("PopupBase").Method("hidePopup", &PopupBase::hidePopup);
}

void PopupBase::hidePopup() {
    engine::GameObject* go = gameObject();
    if (closing_ || !go || go->isDestroying()) return;
    closing_ = true;
    // The callback may replace itself or close other popups; run a copy.
    if (auto cb = _closeCB) cb();
    go->SetActive(false);
    GameResources::RemovePopup(go->name());
    PopupManager* manager = PopupManager::GetInstanceOrigin();
    if (manager) manager->HidePopup(this);
    if (isQueue && queueTurn_ && manager) manager->StartPopupQueue();
    engine::GameObject::Destroy(go);
}
