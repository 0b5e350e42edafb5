#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"

namespace testing_support {

// The shop tab is one scroll list: these move its content so that a part of it is in view, the way a player
// scrolls before a tap. The scroll view clamps the content in its next frame, so a part near either end
// stays wholly in view there too.
inline float WorldY(const engine::GameObject& o, float at) {
    engine::Vec2 c[4];
    o.transform().GetWorldCorners(c);
    return c[0].y + (c[1].y - c[0].y) * at;  // at 0 the bottom edge, 0.5 the middle, 1 the top
}

// Moves `scroll`'s content so that the point `at` of `o` lines up with the same point of the view.
inline void ScrollTo(engine::ScrollRect& scroll, const engine::GameObject* o, float at) {
    engine::GameObject* content = scroll.content.Get();
    if (!o || !content || !content->parent()) return;
    const float scale = content->parent()->transform().lossyScale().y;
    if (scale == 0) return;
    const float delta = WorldY(*scroll.gameObject(), at) - WorldY(*o, at);
    const engine::Vec2 p = content->transform().anchoredPosition();
    content->transform().SetAnchoredPosition({p.x, p.y + delta / scale});
}

inline void ScrollIntoView(engine::ScrollRect& scroll, const engine::GameObject* o) { ScrollTo(scroll, o, 0.5f); }
inline void ScrollToTop(engine::ScrollRect& scroll, const engine::GameObject* o) { ScrollTo(scroll, o, 1.0f); }

}  // namespace testing_support
