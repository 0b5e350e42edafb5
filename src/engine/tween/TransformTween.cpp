/*
 * Makes tweens that drive a Transform through a getter and setter pair, tied to the transform's
 * game object. Most go through the generic Tween factories; jumps and shakes need their own core,
 * which is built here, set up with InitCore and wrapped by Adopt. Each method family picks one
 * coordinate space or property, and its getter and setter must use the same one, since the value
 * read at the start is the base for the values written.
 */
#include "engine/tween/TransformTween.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/tween/JumpTween.h"
#include "engine/tween/ShakeTween.h"

namespace engine {

// The tween only calls these while the transform's object lives, so a plain pointer is safe.
Tween TransformTween::Move(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    return Tween::ToVec3(
        t.gameObject(), [p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); }, end, duration);
}

// Drives x alone in world space. The setter reads the position afresh on each call, so y and z
// keep whatever they hold by then, and a MoveX and a MoveY can run together on one transform.
Tween TransformTween::MoveX(Transform& t, float end, float duration) {
    Transform* p = &t;
    return Tween::ToFloat(
        t.gameObject(), [p] { return p->position().x; },
        [p](float x) {
            Vec3 v = p->position();
            v.x = x;
            p->SetPosition(v);
        },
        end, duration);
}

Tween TransformTween::MoveY(Transform& t, float end, float duration) {
    Transform* p = &t;
    return Tween::ToFloat(
        t.gameObject(), [p] { return p->position().y; },
        [p](float y) {
            Vec3 v = p->position();
            v.y = y;
            p->SetPosition(v);
        },
        end, duration);
}

// Works relative to the parent, so the object still follows a parent that moves during the tween.
Tween TransformTween::MoveLocal(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    return Tween::ToVec3(
        t.gameObject(), [p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }, end,
        duration);
}

// As with MoveX, the other two axes are read again at each write, here from the local position.
Tween TransformTween::MoveLocalX(Transform& t, float end, float duration) {
    Transform* p = &t;
    return Tween::ToFloat(
        t.gameObject(), [p] { return p->localPosition().x; },
        [p](float x) {
            Vec3 v = p->localPosition();
            v.x = x;
            p->SetLocalPosition(v);
        },
        end, duration);
}

Tween TransformTween::MoveLocalY(Transform& t, float end, float duration) {
    Transform* p = &t;
    return Tween::ToFloat(
        t.gameObject(), [p] { return p->localPosition().y; },
        [p](float y) {
            Vec3 v = p->localPosition();
            v.y = y;
            p->SetLocalPosition(v);
        },
        end, duration);
}

// Writes both anchored axes on each step, so it competes with a MoveAnchoredX or MoveAnchoredY
// running at the same time.
Tween TransformTween::MoveAnchored(Transform& t, Vec2 end, float duration) {
    Transform* p = &t;
    return Tween::ToVec2(
        t.gameObject(), [p] { return p->anchoredPosition(); }, [p](Vec2 v) { p->SetAnchoredPosition(v); },
        end, duration);
}

Tween TransformTween::MoveAnchoredX(Transform& t, float end, float duration) {
    Transform* p = &t;
    return Tween::ToFloat(
        t.gameObject(), [p] { return p->anchoredPosition().x; },
        [p](float x) {
            // The current y is passed back unchanged, which leaves it free for a separate tween.
            p->SetAnchoredPosition({x, p->anchoredPosition().y});
        },
        end, duration);
}

Tween TransformTween::MoveAnchoredY(Transform& t, float end, float duration) {
    Transform* p = &t;
    return Tween::ToFloat(
        t.gameObject(), [p] { return p->anchoredPosition().y; },
        [p](float y) {
            p->SetAnchoredPosition({p->anchoredPosition().x, y});
        },
        end, duration);
}

// The end angle is handed on as a plain number; nothing here picks the shorter way round. For a
// turn from 350 to 10 degrees through 360, pass 370.
Tween TransformTween::Rotate(Transform& t, float endDegrees, float duration) {
    Transform* p = &t;
    return Tween::ToFloat(
        t.gameObject(), [p] { return p->rotation(); }, [p](float r) { p->SetRotation(r); }, endDegrees,
        duration);
}

Tween TransformTween::RotateLocal(Transform& t, float endDegrees, float duration) {
    Transform* p = &t;
    return Tween::ToFloat(
        t.gameObject(), [p] { return p->localRotation(); }, [p](float r) { p->SetLocalRotation(r); },
        endDegrees, duration);
}

// Sets all three scale axes, z included, so a flat object usually wants an end z of 1, not 0.
Tween TransformTween::Scale(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    return Tween::ToVec3(
        t.gameObject(), [p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, end, duration);
}

// Leaves y and z as they are at each write, so ScaleX and ScaleY can overlap with different
// lengths or eases.
Tween TransformTween::ScaleX(Transform& t, float end, float duration) {
    Transform* p = &t;
    return Tween::ToFloat(
        t.gameObject(), [p] { return p->localScale().x; },
        [p](float x) {
            Vec3 s = p->localScale();
            s.x = x;
            p->SetLocalScale(s);
        },
        end, duration);
}

Tween TransformTween::ScaleY(Transform& t, float end, float duration) {
    Transform* p = &t;
    return Tween::ToFloat(
        t.gameObject(), [p] { return p->localScale().y; },
        [p](float y) {
            Vec3 s = p->localScale();
            s.y = y;
            p->SetLocalScale(s);
        },
        end, duration);
}

// Tweens sizeDelta and leaves the scale alone.
Tween TransformTween::Size(Transform& t, Vec2 end, float duration) {
    Transform* p = &t;
    return Tween::ToVec2(
        t.gameObject(), [p] { return p->sizeDelta(); }, [p](Vec2 v) { p->SetSizeDelta(v); }, end, duration);
}

namespace {

// Shared by Jump and JumpLocal, which differ just in the position they read and write. With a
// power of 50, 2 jumps and equal start and end heights, y peaks 50 above the start at eased
// progress 0.25 and 0.75. A jump count below 1 becomes 1 in the JumpTween constructor.
Tween MakeJump(Transform& t, Vec3 end, float power, int jumps, float duration, bool local) {
    Transform* p = &t;
    std::function<Vec3()> get;
    std::function<void(Vec3)> set;
    if (local) {
        get = [p] { return p->localPosition(); };
        set = [p](Vec3 v) { p->SetLocalPosition(v); };
    } else {
        get = [p] { return p->position(); };
        set = [p](Vec3 v) { p->SetPosition(v); };
    }
    auto core = std::make_shared<detail::JumpTween>(std::move(get), std::move(set), end, power, jumps);
    // Gives the core its owner and duration, which the constructor does not take, so it has to
    // come before the tween is handed out.
    detail::InitCore(*core, t.gameObject(), duration);
    return Tween::Adopt(std::move(core));
}

}  // namespace

Tween TransformTween::Jump(Transform& t, Vec3 end, float power, int jumps, float duration) {
    return MakeJump(t, end, power, jumps, duration, false);
}

Tween TransformTween::JumpLocal(Transform& t, Vec3 end, float power, int jumps, float duration) {
    return MakeJump(t, end, power, jumps, duration, true);
}

// Shakes the local position, so a moving parent carries the shake along. Each step writes the
// start position plus an offset, so another tween moving the same transform meanwhile would
// compete with it. The z of `strength` has no effect.
Tween TransformTween::ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato,
                                    float randomness, bool fadeOut) {
    Transform* p = &t;
    auto core = std::make_shared<detail::ShakeTween>([p] { return p->localPosition(); },
                                                     [p](Vec3 v) { p->SetLocalPosition(v); }, strength,
                                                     vibrato, randomness, fadeOut);
    // The duration must be set before the tween starts, because ShakeTween::Startup derives its
    // number of points from it.
    detail::InitCore(*core, t.gameObject(), duration);
    return Tween::Adopt(std::move(core));
}

}  // namespace engine
