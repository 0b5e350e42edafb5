/*
 * Starts one scale tween per enable from the two authored scales. The tween's z is fixed at 1 at
 * both ends, whatever z the fields hold. Its id is among those TweenIds spares when a run starts.
 */
#include "core/TweenScale.h"

#include "core/CoreTypes.h"
#include "core/TweenIds.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TransformTween.h"

void RegisterTweenScale() {
    engine::TypeRegistry::Register<TweenScale>("TweenScale");
}

void TweenScale::OnEnable() {
    tween.Kill();
    tween = engine::TransformTween::Scale(transform(), {endScale.x, endScale.y, 1}, time);
    tween.From(engine::Vec3{startScale.x, startScale.y, 1});
    ApplySettings(tween).SetUnscaled().SetId(TweenIds::Scale).SetLink(this);
}

void TweenScale::Serialize(engine::Archive& ar) {
    TweenBase::Serialize(ar);
    engine::Field(ar, "startScale", startScale);
    engine::Field(ar, "endScale", endScale);
}
