/*
 * Builds one looping sequence per enable out of four tweens: up, down, squash, back. Awake records
 * the rest pose that OnEnable starts from, so a new rest height set through SetInitPosY shows from
 * the next enable.
 */
#include "core/TweenArrow.h"

#include "core/CoreTypes.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TransformTween.h"

namespace {

constexpr float kBounceSeconds = 0.5f;
constexpr float kSquashSeconds = 0.15f;
// Added to the x scale and taken from y as a fixed amount, not a factor: rest scale 1 squashes to
// 1.15 by 0.85, rest scale 2 to 2.15 by 1.85.
constexpr float kSquash = 0.15f;
}  // namespace

void RegisterTweenArrow() {
    engine::TypeRegistry::Register<TweenArrow>("TweenArrow");
}

void TweenArrow::Awake() {
    engine::Transform& tr = transform();
    initPosY = tr.localPosition().y;
    initScale = tr.localScale().xy();
}

void TweenArrow::SetInitPosY() {
    initPosY = transform().localPosition().y;
}

void TweenArrow::OnEnable() {
    sequence.Kill();
    engine::Transform& tr = transform();
    engine::Vec3 p = tr.localPosition();
    // A disable can stop the bounce half-way, so the pose is put back before the new tweens are
    // built.
    tr.SetLocalPosition({p.x, initPosY, p.z});
    tr.SetLocalScale({initScale.x, initScale.y, 1});
    using engine::Ease;
    using engine::TransformTween;
    sequence = engine::Sequence::Create();
    sequence.Append(TransformTween::MoveLocalY(tr, initPosY + addY, kBounceSeconds).SetEase(Ease::OutQuad))
        .Append(TransformTween::MoveLocalY(tr, initPosY, kBounceSeconds).SetEase(Ease::InQuad))
        .Append(TransformTween::Scale(tr, {initScale.x + kSquash, initScale.y - kSquash, 1}, kSquashSeconds)
                    .SetEase(Ease::OutQuad))
        .Append(
            TransformTween::Scale(tr, {initScale.x, initScale.y, 1}, kSquashSeconds).SetEase(Ease::InQuad));
    sequence.SetLoops(-1, engine::LoopType::Restart).SetTimeScale(speed).SetLink(this);
}

void TweenArrow::OnDisable() {
    sequence.Kill();
    sequence = engine::Sequence();
}

void TweenArrow::Serialize(engine::Archive& ar) {
    engine::Field(ar, "speed", speed);
    engine::Field(ar, "addY", addY);
}
