#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// One chapter card of the chapter carousel: the chapter's picture, dimmed and locked while not reached,
// and grown toward the carousel's centre.
class Item_ChapterSelect : public engine::Component {
  public:
    engine::Ref<engine::GameObject> rectTransform;
    engine::Ref<engine::Image> spImg;
    engine::Ref<engine::Image> spLock;
    int chap = 0;
    // Scale lost per unit of distance from the centre: 1.5 at the centre, 1 from 420 units out.
    float addScale = 1.0f / 840.0f;

    void SetChapter(int chapter, bool active);
    int GetChapter() const { return chap; }
    // `scrollY`: the anchored x of the carousel's content.
    void RedrawPosScale(float scrollY);
    // The card scale at local x `x` with the content at `scrollY`.
    float ScaleAt(float x, float scrollY) const;

    void Serialize(engine::Archive& ar) override;
};
