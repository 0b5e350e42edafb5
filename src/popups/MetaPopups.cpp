#include "popups/MetaPopups.h"

#include "core/PopupManager.h"
#include "popups/Popup_Term.h"

bool MetaPopups::ShowPopup_Term(std::function<void()> accepted) {
    PopupManager* pm = PopupManager::Instance();
    if (!pm) return false;
    pm->ShowPopup_Term(std::move(accepted));
    return pm->FindPopup<Popup_Term>() != nullptr;
}

void MetaPopups::Install() {
    static MetaPopups popups;
    GameScenePopups::Install(&popups);
}
