#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {
class Tween;
}

// The play settings a designer gives an element's tween component in its template. The components play
// from their start value to their end value each time the element is enabled.
class TweenBase : public engine::Component {
  public:
    // Seconds of one play.
    float time = 0;
    // Plays: -1 endless; 0 and 1 both play once.
    int loopCount = 0;
    // Seconds before the first play; the start value shows at once.
    float delay = 0;
    engine::Ease easeType = engine::Ease::Linear;
    engine::LoopType loopType = engine::LoopType::Restart;
    // The end value is relative to the start value.
    bool isRelative = false;

    void Serialize(engine::Archive& ar) override;

  protected:
    // Applies the settings above to a fresh tween.
    engine::Tween& ApplySettings(engine::Tween& tween) const;
};
