/*
 * Shows a short text that rises and fades, then deactivates itself for reuse. StartEffect drives
 * the move and the fade, and StartEffectDmgAni adds a shrinking pop on top. Starting again or
 * calling InitData first cancels the tweens of the earlier use.
 */
#include "battle/effects/Eff_Text.h"

#include "battle/BattleTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"

void RegisterEff_Text() {
    engine::TypeRegistry::Register<Eff_Text>("Eff_Text");
}

void Eff_Text::Serialize(engine::Archive& ar) {
    engine::Field(ar, "text", text);
}

void Eff_Text::KillTweens() {
    if (text) engine::TweenManager::KillTarget(text.Get());
    engine::TweenManager::KillTarget(gameObject());
}

void Eff_Text::OnDestroy() {
    KillTweens();
}

void Eff_Text::InitData() {
    KillTweens();
    gameObject()->SetActive(false);
}

void Eff_Text::StartEffect(engine::Vec3 pos, const std::string& value, engine::Color color) {
    KillTweens();
    engine::Text* label = text.Get();
    if (label) label->SetText(value);
    auto& tr = transform();
    tr.SetPosition(pos);
    gameObject()->SetActive(true);
    engine::TransformTween::MoveLocalY(tr, tr.localPosition().y + kRise, kTime)
        .SetEase(engine::Ease::OutQuad);
    if (label) {
        // The previous fade left the label at alpha 0, so it is made opaque again; the alpha
        // passed in is ignored.
        label->color = color.WithAlpha(1);
        // InQuart keeps the text readable for most of its life: halfway through, alpha is still 1
        // - 0.5^4, about 0.94.
        engine::Tween::ToFloat(
            label, [label] { return label->color.a; }, [label](float a) { label->SetAlpha(a); }, 0, kTime)
            .From(1.0f)
            .SetEase(engine::Ease::InQuart)
            .OnComplete([this] { gameObject()->SetActive(false); });
    } else {
        // Without a label there is no fade to wait for, so a plain timer frees the entry. Its
        // target lets KillTweens reach it.
        engine::Tween::Value(0, 1, kTime, nullptr).SetTarget(gameObject()).OnComplete([this] {
            gameObject()->SetActive(false);
        });
    }
}

void Eff_Text::StartEffectDmgAni(engine::Vec3 pos, const std::string& value, engine::Color color) {
    // Has to come first: it kills the tweens on this object and would cancel a pop started
    // earlier.
    StartEffect(pos, value, color);
    auto& tr = transform();
    tr.SetLocalScale({2, 2, 1});
    engine::TransformTween::Scale(tr, {1, 1, 1}, 0.2f);
}
