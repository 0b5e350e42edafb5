#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderable.h"

namespace engine {

// Fades a whole subtree (its alpha multiplies everything drawn on its object and below), and can make the
// subtree ignore the pointer (`blocksRaycasts` off: taps go to what lies beneath) or keep it visible to the
// pointer but inert (`interactable` off: buttons and fields below ignore it).
class CanvasGroup : public Renderable {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    void SetAlpha(float a) { alpha = a; }
    void Draw(DrawList& list) override;
    void Serialize(Archive& ar) override;
    // The product of the enabled groups' alpha from `object` up.
    static float AlphaAbove(const GameObject* object);
    // False when an enabled group on `object` or above turns that off.
    static bool RaycastsAllowed(const GameObject* object);
    static bool InteractableAbove(const GameObject* object);
};

}  // namespace engine
