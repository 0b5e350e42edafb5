/*
 * Starts one turn about z per enable, in local or world space. Only the z parts of the two
 * rotations are used: 0 to 720 makes two full turns. Its id is among those TweenIds spares when a
 * run starts.
 */
#include "core/TweenRotate.h"

#include "core/CoreTypes.h"
#include "core/TweenIds.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TransformTween.h"

void RegisterTweenRotate() {
    engine::TypeRegistry::Register<TweenRotate>("TweenRotate");
}

void TweenRotate::OnEnable() {
    tween.Kill();
    engine::Transform& tr = transform();
    tween = isLocal ? engine::TransformTween::RotateLocal(tr, endRot.z, time)
                    : engine::TransformTween::Rotate(tr, endRot.z, time);
    tween.From(startRot.z);
    ApplySettings(tween).SetUnscaled().SetId(TweenIds::Rotate).SetLink(this);
}

void TweenRotate::Serialize(engine::Archive& ar) {
    TweenBase::Serialize(ar);
    engine::Field(ar, "isLocal", isLocal);
    engine::Field(ar, "startRot", startRot);
    engine::Field(ar, "endRot", endRot);
}
