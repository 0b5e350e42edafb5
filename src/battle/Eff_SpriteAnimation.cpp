/*
 * Steps through a list of sprites on a timer and shows them on the object's SpriteRenderer or
 * Image. isStart records that a target was found and the first frame shown, while isAni decides
 * whether Update does anything. StartAni arms a play, Update counts frames and passes, and the end
 * callback runs when the passes are used up.
 */
#include "battle/Eff_SpriteAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/SpriteField.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace {
const bool registered = engine::TypeRegistry::Register<Eff_SpriteAnimation>("Eff_SpriteAnimation");
}

void Eff_SpriteAnimation::Serialize(engine::Archive& ar) {
    engine::Field(ar, "list_Sprite", list_Sprite);
    engine::Field(ar, "delay", delay);
    engine::Field(ar, "loopCount", loopCount);
}

void Eff_SpriteAnimation::Start() {
    if (!isStart) TryStart();
}

void Eff_SpriteAnimation::TryStart() {
    spRen = gameObject()->GetComponent<engine::SpriteRenderer>();
    img = gameObject()->GetComponent<engine::Image>();
    // isStart stays false here, so a later call tries again once a target and frames exist.
    if ((!spRen && !img) || list_Sprite.empty()) return;
    SetSprite(list_Sprite[0]);
    isAni = true;
    isStart = true;
}

void Eff_SpriteAnimation::Reset() {
    timer = 0;
    spriteCount = 0;
    loop = 0;
    isAni = false;
}

// With init false the play resumes from the current frame and pass. The callback is replaced
// either way, so omitting one in the call clears the old one.
void Eff_SpriteAnimation::StartAni(bool init, std::function<void()> cb) {
    if (init) {
        Reset();
        if (!isStart) TryStart();
        if (!list_Sprite.empty()) SetSprite(list_Sprite[0]);
    }
    endCB = std::move(cb);
    isAni = true;
}

void Eff_SpriteAnimation::StopAni() {
    Reset();
    if (!isStart) TryStart();
}

void Eff_SpriteAnimation::SetSprite(const engine::Sprite* sprite) {
    if (!spRen && !img) {
        spRen = gameObject()->GetComponent<engine::SpriteRenderer>();
        img = gameObject()->GetComponent<engine::Image>();
    }
    // The SpriteRenderer wins when the object has both.
    if (spRen)
        spRen->SetSprite(sprite);
    else if (img)
        img->SetSprite(sprite);
}

void Eff_SpriteAnimation::Update() {
    if (!isAni) return;
    // No frames: nothing to show, and a bounded play ends at once rather than never.
    if (list_Sprite.empty() && loopCount == -1) return;
    if (!list_Sprite.empty() && (loopCount == -1 || loop < loopCount)) {
        timer += engine::Time::deltaTime();
        if (timer < delay) return;
        // Time beyond the delay is dropped, so an Update moves at most one frame: delay 0.1 with a
        // delta of 0.25 still advances by one.
        timer = 0;
        // With 3 sprites and loopCount 2, the sixth step wraps and makes loop 2; the play then
        // ends with the third sprite still showing.
        if (++spriteCount >= static_cast<int>(list_Sprite.size())) {
            spriteCount = 0;
            ++loop;
        }
        if (loopCount == -1 || loop < loopCount) {
            SetSprite(list_Sprite[static_cast<size_t>(spriteCount)]);
            return;
        }
    }
    // The passes are used up. Stop first: a callback that does not stop the animation must not run again
    // every frame.
    isAni = false;
    if (endCB) {
        // The callback may call StartAni, which assigns endCB; the copy keeps the running function
        // alive.
        auto cb = endCB;
        cb();
    }
}
