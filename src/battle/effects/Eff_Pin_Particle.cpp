/*
 * Flies a coloured particle with a trail to its end point, fades it and deactivates it for reuse.
 * ShowEffect chains the flight to the fade, and OnDisable cancels whatever is still running if the
 * object is switched off early.
 */
#include "battle/effects/Eff_Pin_Particle.h"

#include "battle/BattleTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

void RegisterEff_Pin_Particle() {
    engine::TypeRegistry::Register<Eff_Pin_Particle>("Eff_Pin_Particle");
}

void Eff_Pin_Particle::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spRen", spRen);
    engine::Field(ar, "trail", trail);
}

void Eff_Pin_Particle::KillTweens() {
    engine::TweenManager::KillTarget(gameObject());
    // The fade is targeted at the renderer rather than the object, so it needs its own kill.
    if (spRen) engine::TweenManager::KillTarget(spRen.Get());
}

void Eff_Pin_Particle::OnDisable() {
    KillTweens();
}

void Eff_Pin_Particle::ShowEffect(engine::Vec2 start, engine::Vec2 end, uint32_t color, float time) {
    KillTweens();
    auto& tr = transform();
    tr.SetPosition({start.x, start.y, 0});
    // Cleared after the move to the start point, or the trail would draw a streak from where the
    // particle last ended.
    if (trail) trail->Clear();
    engine::SpriteRenderer* sr = spRen.Get();
    // Takes the top three bytes: 0xFF8000FF gives red 255, green 128, blue 0, with kAlpha
    // replacing the low byte.
    if (sr)
        sr->SetColor(engine::Color::FromRGBA8(static_cast<uint8_t>(color >> 24),
                                              static_cast<uint8_t>(color >> 16),
                                              static_cast<uint8_t>(color >> 8), 255)
                         .WithAlpha(kAlpha));
    engine::TransformTween::Move(tr, {end.x, end.y, 0}, time)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([this, sr] {
            if (sr) {
                engine::Tween::ToFloat(
                    sr, [sr] { return sr->color.a; }, [sr](float a) { sr->SetColor(sr->color.WithAlpha(a)); },
                    0, kFadeTime);
            }
            // Runs beside the fade for the same time and does the freeing, so a particle without a
            // renderer is released too.
            engine::TransformTween::Scale(transform(), {1, 1, 1}, kFadeTime).OnComplete([this] {
                if (trail) trail->Clear();
                gameObject()->SetActive(false);
            });
        });
    gameObject()->SetActive(true);
}
