#pragma once

namespace engine {

class GameObject;

// The sizes an object asks for along an axis (0 = width, 1 = height), combined over its enabled layout
// elements (see ILayoutElement); 0 when none has a say.
class LayoutUtility {
  public:
    static float GetMinSize(const GameObject* object, int axis);
    // Never below the minimum.
    static float GetPreferredSize(const GameObject* object, int axis);
    static float GetFlexibleSize(const GameObject* object, int axis);
    static float GetPreferredWidth(const GameObject* object) { return GetPreferredSize(object, 0); }
    static float GetPreferredHeight(const GameObject* object) { return GetPreferredSize(object, 1); }
};

}  // namespace engine
