/*
 * Plays one pooled sprite animation. ShowEffect gathers the frames of a kind by name until one is
 * missing, places and activates the object, then starts the animation with EndAnimation as its
 * completion. EndAnimation deactivates the object, which is how a pool recognises a free entry,
 * and then runs the stored callback.
 */
#include "battle/effects/Eff_Battle.h"

#include <string>

#include "battle/BattleTypes.h"
#include "core/SpriteAnimation.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"

namespace {

struct FramePattern {
    const char* prefix;
    int digits;
};

// A value outside the enum falls through to an empty prefix with no padding, so its frame 3 is
// just "3".
FramePattern PatternOf(E_BATTLE_EFF type) {
    switch (type) {
        case E_BATTLE_EFF::HEAL:
            return {"ef_24_", 4};
        case E_BATTLE_EFF::BOMB:
            return {"ef_22_", 4};
        case E_BATTLE_EFF::METEOR:
            return {"ef_25_", 4};
        case E_BATTLE_EFF::METEOR_GUIDE:
            return {"ef_18_", 4};
        case E_BATTLE_EFF::THUNDER:
            return {"lazer_", 2};
        case E_BATTLE_EFF::FIREBALL:
            return {"fire_", 2};
        case E_BATTLE_EFF::BLIZZARD:
            return {"Ice_rain_drop_", 2};
        case E_BATTLE_EFF::FIREBALL_HIT:
            return {"ef_6_", 4};
        case E_BATTLE_EFF::ELECTRIC_1:
            return {"elec_01_", 2};
        case E_BATTLE_EFF::ELECTRIC_2:
            return {"elec_02_", 2};
        case E_BATTLE_EFF::ELECTRIC_3:
            return {"elec_09_", 2};
        case E_BATTLE_EFF::ELECTRIC_CIRCLE:
            return {"elec_13_", 2};
    }
    return {"", 0};
}

}  // namespace

void RegisterEff_Battle() {
    engine::TypeRegistry::Register<Eff_Battle>("Eff_Battle");
}

std::string Eff_Battle::FrameName(E_BATTLE_EFF type, int frame) {
    FramePattern p = PatternOf(type);
    std::string number = std::to_string(frame);
    // Pads to the pattern's width without ever cutting: frame 7 becomes "0007" with 4 digits and
    // "07" with 2.
    if (static_cast<int>(number.size()) < p.digits)
        number.insert(0, static_cast<size_t>(p.digits) - number.size(), '0');
    return p.prefix + number;
}

void Eff_Battle::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spRen", spRen);
    engine::Field(ar, "spAni", spAni);
    engine::Field(ar, "baseSpeed", baseSpeed);
}

void Eff_Battle::SetEndCB(std::function<void()> fn) {
    cb = std::move(fn);
}

void Eff_Battle::ShowEffect(E_BATTLE_EFF type, engine::Vec2 pos, float scale, float speed, int loopCount) {
    SpriteAnimation* ani = spAni.Get();
    int frames = 0;
    if (ani) {
        // The object is reused, so the previous run is stopped and its frames dropped before new
        // ones are added.
        ani->StopAni();
        ani->RemoveAll_Sprite();
        // With baseSpeed 0.1, a speed of 2 gives 0.05 s per frame. Zero or negative speed uses
        // baseSpeed and avoids the division.
        ani->delay = speed > 0 ? baseSpeed / speed : baseSpeed;
        ani->loopCount = loopCount;
        // Numbering starts at 0, so a missing frame 0 leaves the list empty even if frame 1
        // exists.
        for (; frames < kMaxFrames; ++frames) {
            const engine::Sprite* frame = engine::SpriteLibrary::Find(FrameName(type, frames));
            if (!frame) break;
            ani->AddSprite(frame);
            // Shows the first frame at once, so activation does not reveal the last picture of an
            // earlier effect.
            if (frames == 0) ani->SetSprite(frame);
        }
    }
    transform().SetLocalScale({scale, scale, 0});
    transform().SetPosition({pos.x, pos.y, 0});
    gameObject()->SetActive(true);
    if (!ani) return;
    if (frames == 0 && loopCount != -1) {
        // Nothing to play: end now rather than hold a pool entry forever.
        engine::LogErrorOnce("Eff_Battle:" + FrameName(type, 0),
                             "Eff_Battle: no frame " + FrameName(type, 0));
        EndAnimation();
        return;
    }
    ani->StartAni(true, [this] { EndAnimation(); });
}

void Eff_Battle::EndAnimation() {
    engine::TweenManager::KillTarget(gameObject());
    gameObject()->SetActive(false);
    if (SpriteAnimation* ani = spAni.Get()) ani->StopAni();
    if (cb) {
        // Runs a copy, so the callback may call SetEndCB without destroying the function being
        // executed.
        auto fn = cb;
        fn();
    }
}

void Eff_Battle::OnDestroy() {
    engine::TweenManager::KillTarget(gameObject());
}
