#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/PointerEvents.h"

// Tells the chapter carousel when a finger goes down on it and when it lets go, drag or not.
class ChapterScrollTouch : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
  public:
    std::vector<engine::MethodBinding> onDown;
    std::vector<engine::MethodBinding> onUp;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void Serialize(engine::Archive& ar) override;
};
