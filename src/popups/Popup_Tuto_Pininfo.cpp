/*
 * Chains the peg explanation into the CLICK_BOOST tutorial step: hidePopup, also registered by
 * name, opens that step when neither ad removal nor the ads booster is active, then runs the base
 * close.
 */
#include "popups/Popup_Tuto_Pininfo.h"

#include "battle/GameScene.h"
#include "battle/hud/IngameUI.h"
#include "battle/popups/Popup_SpeedAds.h"
#include "core/PopupManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "popups/PopupsTypes.h"
#include "popups/Popup_Tutorial.h"
#include "profile/UserData.h"

void RegisterPopup_Tuto_Pininfo() {
    engine::TypeRegistry::Register<Popup_Tuto_Pininfo>("Popup_Tuto_Pininfo")
        .Method("hidePopup", &Popup_Tuto_Pininfo::hidePopup);
}

void Popup_Tuto_Pininfo::Serialize(engine::Archive&) {}

void Popup_Tuto_Pininfo::hidePopup() {
    // Without this, a second call during the closing would open the tutorial step twice.
    if (isClosing()) return;
    const UserData& user = UserData::Instance();
    if (!user.IsRemoveAds() && !user.IsBoosterAds()) {
        PopupManager* pm = PopupManager::Instance();
        // An offer already open is closed first, because a tap on the CLICK_BOOST step opens the
        // offer itself.
        if (Popup_SpeedAds* offer = pm ? pm->FindPopup<Popup_SpeedAds>() : nullptr) offer->hidePopup();
        GameScene* game = GameScene::Instance();
        IngameUI* hud = game ? game->ingameUI.Get() : nullptr;
        // Shown before the step is placed, so the step finds the button it lights.
        if (hud && hud->btnSpeed) hud->btnSpeed->gameObject()->SetActive(true);
        if (pm) pm->ShowPopup_Tutorial(Popup_Tutorial::E_TUTORIAL::CLICK_BOOST);
    }
    PopupBase::hidePopup();
}
