#include "popups/MetaPopups.h"

#include "core/PopupManager.h"
#include "popups/Popup_Term.h"

void MetaPopups::ShowPopup_Term(std::function<void()> accepted) {
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_Term(std::move(accepted));
}

void MetaPopups::Install() {
    static MetaPopups popups;
    GameScenePopups::Install(&popups);
}
