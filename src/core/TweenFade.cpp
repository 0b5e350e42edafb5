/*
 * On each enable, kills the old fade, looks the targets up again and starts one alpha tween on the
 * first target found. Only one of the two tween handles is started per enable, but both are
 * killed, since the target may differ from last time.
 */
#include "core/TweenFade.h"

#include "core/CoreTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// The two lambdas keep the raw pointer, so the graphic must live as long as the tween runs.
engine::Tween FadeGraphic(engine::Graphic* g, float end, float duration) {
    return engine::Tween::ToFloat(
        g, [g] { return g->color.a; }, [g](float a) { g->SetAlpha(a); }, end, duration);
}
}  // namespace

void RegisterTweenFade() {
    engine::TypeRegistry::Register<TweenFade>("TweenFade");
}

void TweenFade::OnEnable() {
    tweenGroup.Kill();
    tweenColor.Kill();
    group = gameObject()->GetComponent<engine::CanvasGroup>();
    image = gameObject()->GetComponent<engine::Image>();
    lbText = gameObject()->GetComponent<engine::Text>();
    if (engine::CanvasGroup* g = group.Get()) {
        tweenGroup = engine::Tween::ToFloat(
            g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, endAlpha, time);
        tweenGroup.From(startAlpha);
        ApplySettings(tweenGroup).SetLink(this);
        // A canvas group takes the whole fade; the image and label are then left alone.
        return;
    }
    engine::Graphic* graphic = image ? static_cast<engine::Graphic*>(image.Get()) : lbText.Get();
    // With no target at all, enabling does nothing.
    if (!graphic) return;
    tweenColor = FadeGraphic(graphic, endAlpha, time);
    tweenColor.From(startAlpha);
    ApplySettings(tweenColor).SetLink(this);
}

void TweenFade::OnDestroy() {
    tweenGroup.Kill();
    tweenColor.Kill();
}

void TweenFade::Serialize(engine::Archive& ar) {
    TweenBase::Serialize(ar);
    engine::Field(ar, "startAlpha", startAlpha);
    engine::Field(ar, "endAlpha", endAlpha);
}
