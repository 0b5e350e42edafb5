/*
 * Reads and writes the settings shared by the tween components and puts them on a tween. Derived
 * classes call both methods from their own Serialize and OnEnable.
 */
#include "core/TweenBase.h"

#include "engine/data/Archive.h"
#include "engine/tween/Tween.h"

void TweenBase::Serialize(engine::Archive& ar) {
    engine::Field(ar, "time", time);
    engine::Field(ar, "loopCount", loopCount);
    engine::Field(ar, "delay", delay);
    engine::Field(ar, "easeType", easeType);
    engine::Field(ar, "loopType", loopType);
    engine::Field(ar, "isRelative", isRelative);
}

engine::Tween& TweenBase::ApplySettings(engine::Tween& tween) const {
    return tween.SetEase(easeType).SetLoops(loopCount, loopType).SetRelative(isRelative).SetDelay(delay);
}
