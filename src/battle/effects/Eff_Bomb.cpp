/*
 * Throws a pooled bomb along an arc while its sprite spins, then turns it into an explosion.
 * StartBomb sets up the flight, whose completion calls EndBomb to apply the field's damage and
 * play the frames. The object stays active until those frames end, so the pool cannot hand it out
 * early.
 */
#include "battle/effects/Eff_Bomb.h"

#include "battle/BattleTypes.h"
#include "core/SpriteAnimation.h"
#include "battle/field/GameField.h"
#include "battle/BattleEvents.h"
#include "engine/Random.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/TweenManager.h"

void RegisterEff_Bomb() {
    engine::TypeRegistry::Register<Eff_Bomb>("Eff_Bomb");
}

void Eff_Bomb::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spRen", spRen);
    engine::Field(ar, "spriteAni", spriteAni);
}

void Eff_Bomb::KillTweens() {
    // The jump belongs to this object and the endless spin to the sprite's object, so both targets
    // have to be killed.
    engine::TweenManager::KillTarget(gameObject());
    if (spRen) engine::TweenManager::KillTarget(spRen->gameObject());
}

void Eff_Bomb::StartBomb(engine::Vec3 start, engine::Vec3 end) {
    KillTweens();
    if (spriteAni) spriteAni->SetEnabled(false);
    transform().SetPosition(start);
    if (spRen) {
        spRen->SetSprite(engine::SpriteLibrary::Get("Bomb"));
        auto& spin = spRen->transform();
        float angle = static_cast<float>(engine::Random::Range(0, 100));
        spin.SetLocalRotation(angle);
        // Incremental loops carry on from the last angle: a start of 40 turns to 400, then 760,
        // without a jump back.
        engine::TransformTween::RotateLocal(spin, angle + 360, 1)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    }
    gameObject()->SetActive(true);
    engine::TransformTween::Jump(transform(), end, engine::Random::Range(0.5f, 0.9f), 1, kFlightTime)
        .OnComplete([this] { EndBomb(); });
}

void Eff_Bomb::EndBomb() {
    GameField* field = field_.Get();
    if (field) {
        field->Events().PlaySfx("sfx_skill_bomb");
        field->ShakeBattleField();
    }
    if (spRen) {
        // The spin has no end of its own. It is stopped and the angle reset so the explosion is
        // drawn upright.
        engine::TweenManager::KillTarget(spRen->gameObject());
        spRen->transform().SetLocalRotation(0);
    }
    // Damage falls at landing, before the explosion frames have played.
    if (field) field->SetBombDmg();
    if (SpriteAnimation* ani = spriteAni.Get()) {
        ani->SetEnabled(true);
        ani->StartAni(true, [this, ani] {
            ani->StopAni();
            gameObject()->SetActive(false);
        });
    } else {
        gameObject()->SetActive(false);
    }
}

void Eff_Bomb::HideBomb() {
    // A bomb still in the air must not land on the next stage's monsters.
    KillTweens();
    if (spriteAni) spriteAni->StopAni();
    gameObject()->SetActive(false);
}

void Eff_Bomb::SetField(GameField* field) {
    field_ = field;
}
