/*
 * Registers the engine's types and then the core components, doing the work on the first call
 * only.
 */
#include "core/CoreTypes.h"

#include "engine/EngineTypes.h"

void RegisterCoreTypes() {
    // The language runs this initialiser once, even when threads arrive together. A register
    // function called from it must not call RegisterCoreTypes, as re-entering the initialisation
    // is undefined.
    static const bool done = [] {
        engine::RegisterEngineTypes();
        RegisterAnimationListener();
        RegisterButtonScale();
        RegisterButtonTextColorComponent();
        RegisterLocalizationComponent();
        RegisterMainCameraScaler();
        RegisterOrvel_SafeArea();
        RegisterOrvel_SafeArea_Not();
        RegisterOrvel_ScrollTouch();
        RegisterPopupBase();
        RegisterPopup_Notice();
        RegisterPopup_Toast();
        RegisterSpriteAnimation();
        RegisterTextColorComponent();
        RegisterTweenArrow();
        RegisterTweenFade();
        RegisterTweenPosition();
        RegisterTweenRotate();
        RegisterTweenScale();
        return true;
    }();
    (void)done;
}
