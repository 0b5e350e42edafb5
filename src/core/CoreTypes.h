#pragma once

// The core subsystem's component types. RegisterCoreTypes() registers them and the engine's; calling it
// again does nothing. Each Register<Type>() lives in its type's .cpp, next to the class.
void RegisterCoreTypes();

void RegisterAnimationListener();
void RegisterButtonScale();
void RegisterButtonTextColorComponent();
void RegisterLocalizationComponent();
void RegisterMainCameraScaler();
void RegisterOrvel_SafeArea();
void RegisterOrvel_SafeArea_Not();
void RegisterOrvel_ScrollTouch();
void RegisterPopupBase();
void RegisterPopup_Notice();
void RegisterPopup_Toast();
void RegisterSpriteAnimation();
void RegisterTextColorComponent();
void RegisterTweenArrow();
void RegisterTweenFade();
void RegisterTweenPosition();
void RegisterTweenRotate();
void RegisterTweenScale();
