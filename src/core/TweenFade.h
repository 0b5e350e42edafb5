#pragma once

#include "core/TweenBase.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

// Fades its element's alpha from `startAlpha` to `endAlpha` each time it is enabled, on scaled time: the
// canvas group when the element has one, else its image, else its label. A disabled fade runs on (and
// restarts on the next enable); only destruction stops it.
class TweenFade : public TweenBase {
  public:
    float startAlpha = 1;
    float endAlpha = 0;

    // Looked up again on every enable.
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> lbText;

    engine::Tween tweenGroup;
    engine::Tween tweenColor;

    void OnEnable() override;
    void OnDestroy() override;
    void Serialize(engine::Archive& ar) override;
};
