/*
 * Registers the engine's component types by calling the registration function of each type behind
 * a one-time guard.
 */
#include "engine/EngineTypes.h"

namespace engine {

void RegisterEngineTypes() {
    // A local static is initialized on the first call only, and a second thread arriving meanwhile
    // waits for it to finish. No function called here may call RegisterEngineTypes again, since
    // re-entering the initialization is undefined.
    static const bool done = [] {
        RegisterAnimator();
        RegisterAudioSource();
        RegisterBoxCollider2D();
        RegisterButton();
        RegisterCamera();
        RegisterCanvas();
        RegisterCanvasGroup();
        RegisterCircleCollider2D();
        RegisterContentSizeFitter();
        RegisterEdgeCollider2D();
        RegisterGridLayoutGroup();
        RegisterHorizontalLayoutGroup();
        RegisterImage();
        RegisterInputField();
        RegisterLayoutElement();
        RegisterLineRenderer();
        RegisterParticleEmitter();
        RegisterRectMask2D();
        RegisterRigidbody2D();
        RegisterScrollRect();
        RegisterSkeletonAnimation();
        RegisterSpriteRenderer();
        RegisterText();
        RegisterTrailRenderer();
        RegisterVerticalLayoutGroup();
        return true;
    }();
    (void)done;
}

}  // namespace engine
