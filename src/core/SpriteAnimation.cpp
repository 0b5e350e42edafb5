#include "core/SpriteAnimation.h"

#include "core/CoreTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/SpriteField.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

void RegisterSpriteAnimation() {
    engine::TypeRegistry::Register<SpriteAnimation>("SpriteAnimation");
}

void SpriteAnimation::Reset() {
    timer = 0;
    spriteCount = 0;
    loop = 0;
    isAni = false;
}

void SpriteAnimation::TryStart() {
    spRen = gameObject()->GetComponent<engine::SpriteRenderer>();
    img = gameObject()->GetComponent<engine::Image>();
    if ((!spRen && !img) || list_Sprite.empty()) return;
    SetSprite(list_Sprite[0]);
    isAni = true;
    isStart = true;
}

void SpriteAnimation::Start() {
    if (!isStart) TryStart();
}

void SpriteAnimation::StartAni(bool init, std::function<void()> cb) {
    if (init) {
        Reset();
        // A pooled effect gets new frames before it starts again: show the first one now, not the old
        // list's last frame for a whole delay.
        if (!isStart)
            TryStart();
        else if (!list_Sprite.empty())
            SetSprite(list_Sprite[0]);
    }
    endCB = std::move(cb);
    isAni = true;
}

void SpriteAnimation::StopAni() {
    Reset();
    if (!isStart) TryStart();
}

void SpriteAnimation::SetSprite(const engine::Sprite* sprite) {
    if (!spRen && !img) {
        spRen = gameObject()->GetComponent<engine::SpriteRenderer>();
        img = gameObject()->GetComponent<engine::Image>();
    }
    if (engine::SpriteRenderer* r = spRen.Get())
        r->sprite = sprite;
    else if (engine::Image* i = img.Get())
        i->sprite = sprite;
}

void SpriteAnimation::Update() {
    if (!isAni) return;
    const int count = static_cast<int>(list_Sprite.size());
    if (count == 0) return;  // frames come later; nothing to show yet
    if (loopCount == -1 || loop < loopCount) {
        timer += engine::Time::deltaTime();
        if (timer < delay) return;
        timer = 0;
        if (++spriteCount >= count) {
            spriteCount = 0;
            ++loop;
        }
        if (loopCount == -1 || loop < loopCount) {
            SetSprite(list_Sprite[spriteCount]);
            return;
        }
    }
    // The passes are used up: the last frame stays. Stop before the callback so it runs once; it may
    // restart the animation.
    isAni = false;
    if (auto cb = endCB) cb();
}

void SpriteAnimation::Serialize(engine::Archive& ar) {
    engine::Field(ar, "list_Sprite", list_Sprite);
    engine::Field(ar, "delay", delay);
    engine::Field(ar, "loopCount", loopCount);
}
