/*
 * Starts one move per enable, in the space the two flags choose, and keeps it in the handle for
 * that kind of move. Its id is among those TweenIds spares when a run starts.
 */
#include "core/TweenPosition.h"

#include "core/CoreTypes.h"
#include "core/TweenIds.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TransformTween.h"

void RegisterTweenPosition() {
    engine::TypeRegistry::Register<TweenPosition>("TweenPosition");
}

// Kills both handles, because the flags may have changed since the last enable and either could
// hold the running move.
void TweenPosition::Stop() {
    tweenPos.Kill();
    tweenAnchorPos.Kill();
}

void TweenPosition::OnEnable() {
    Stop();
    engine::Transform& tr = transform();
    // The anchored move needs both flags; with isLocalPos off, isAnchorPos has no effect.
    if (isLocalPos && isAnchorPos) {
        tweenAnchorPos = engine::TransformTween::MoveAnchored(tr, endPos.xy(), time).From(startPos.xy());
        ApplySettings(tweenAnchorPos).SetId(TweenIds::Position).SetLink(this);
        return;
    }
    tweenPos = isLocalPos ? engine::TransformTween::MoveLocal(tr, endPos, time)
                          : engine::TransformTween::Move(tr, endPos, time);
    tweenPos.From(startPos);
    ApplySettings(tweenPos).SetId(TweenIds::Position).SetLink(this);
}

void TweenPosition::Serialize(engine::Archive& ar) {
    TweenBase::Serialize(ar);
    engine::Field(ar, "isLocalPos", isLocalPos);
    engine::Field(ar, "isAnchorPos", isAnchorPos);
    engine::Field(ar, "startPos", startPos);
    engine::Field(ar, "endPos", endPos);
}
