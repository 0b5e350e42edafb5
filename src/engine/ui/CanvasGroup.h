#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderable.h"

namespace engine {

// Fades a whole subtree (its alpha multiplies everything drawn below), and can make it ignore the pointer.
class CanvasGroup : public Renderable {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    void Draw(DrawList& list) override;
    void Serialize(Archive& ar) override;
    // The product of the groups' alpha from `object` up; false in `blocks` when one of them blocks nothing.
    static float AlphaAbove(const GameObject* object);
    static bool RaycastsAllowed(const GameObject* object);
    static bool InteractableAbove(const GameObject* object);
};

}  // namespace engine
