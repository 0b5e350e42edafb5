#pragma once

namespace engine {

// The engine's component types, for templates and scenes to name. Every program that loads a template
// calls RegisterEngineTypes() (or a game library's registration, which calls it) before the first load;
// calling it again does nothing.
void RegisterEngineTypes();

void RegisterAnimator();
void RegisterAudioSource();
void RegisterBoxCollider2D();
void RegisterButton();
void RegisterCamera();
void RegisterCanvas();
void RegisterCanvasGroup();
void RegisterCircleCollider2D();
void RegisterContentSizeFitter();
void RegisterEdgeCollider2D();
void RegisterGridLayoutGroup();
void RegisterHorizontalLayoutGroup();
void RegisterImage();
void RegisterInputField();
void RegisterLayoutElement();
void RegisterLineRenderer();
void RegisterParticleEmitter();
void RegisterRectMask2D();
void RegisterRigidbody2D();
void RegisterScrollRect();
void RegisterSkeletonAnimation();
void RegisterSpriteRenderer();
void RegisterText();
void RegisterTrailRenderer();
void RegisterVerticalLayoutGroup();

}  // namespace engine
