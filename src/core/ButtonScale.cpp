/*
 * Animates a target's scale in answer to pointer events. Awake has to record the rest scale first,
 * because each goal is computed from mScale and not from the scale of the moment. The pointer
 * handlers go through AnimateTo, which replaces the running tween, while OnDisable restores the
 * rest scale directly.
 */
#include "core/ButtonScale.h"

#include "core/CoreTypes.h"
#include "core/TweenIds.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TransformTween.h"
#include "engine/ui/Button.h"

void RegisterButtonScale() {
    engine::TypeRegistry::Register<ButtonScale>("ButtonScale");
}

void ButtonScale::Awake() {
    button = gameObject()->GetComponent<engine::Button>();
    if (!button) {
        engine::GameObject::Destroy(this);
        return;
    }
    // Measuring again could catch the target while it is shrunk and take that size for its rest
    // scale.
    if (isInit) return;
    if (!tweenTarget) tweenTarget = gameObject();
    mScale = tweenTarget->transform().localScale();
    isInit = true;
}

engine::Vec3 ButtonScale::PressedScale() const {
    return {mScale.x * pressed.x, mScale.y * pressed.y, mScale.z * pressed.z};
}

void ButtonScale::AnimateTo(engine::Vec3 goal) {
    // Two tweens on one scale would fight, so the old one ends before the next begins.
    tweenerCore.Kill();
    engine::GameObject* target = tweenTarget.Get();
    if (!target || !button) return;
    tweenerCore = engine::TransformTween::Scale(target->transform(), goal, duration)
                      .SetEase(engine::Ease::Linear)
                      .SetUnscaled()
                      .SetId(TweenIds::Press)
                      .SetLink(this);
}

void ButtonScale::OnPointerDown(engine::PointerEventData&) {
    isPress = true;
    AnimateTo(PressedScale());
}

void ButtonScale::OnPointerUp(engine::PointerEventData&) {
    isPress = false;
    AnimateTo(mScale);
}

void ButtonScale::OnPointerEnter(engine::PointerEventData&) {
    if (isPress) AnimateTo(PressedScale());
}

void ButtonScale::OnPointerExit(engine::PointerEventData&) {
    // isPress stays set, which is how OnPointerEnter recognises a finger sliding back on.
    if (isPress) AnimateTo(mScale);
}

void ButtonScale::OnDisable() {
    // Until Awake has measured, mScale holds only its default of 1 and would replace the target's
    // real scale.
    if (!isInit) return;
    tweenerCore.Kill();
    isPress = false;
    if (engine::GameObject* target = tweenTarget.Get()) target->transform().SetLocalScale(mScale);
}

void ButtonScale::Serialize(engine::Archive& ar) {
    engine::Field(ar, "tweenTarget", tweenTarget);
    engine::Field(ar, "pressed", pressed);
    engine::Field(ar, "duration", duration);
}
