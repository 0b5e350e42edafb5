#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// Float properties that animation clips can key by name, beyond the built-in position, rotation, scale and
// active flag. Modules register theirs once (the rendering layer: an image's alpha, a fill amount...):
//
//   AnimationProperties::RegisterFloat("Image.alpha", [](GameObject* o, float a) {
//       if (auto* img = o->GetComponent<Image>()) img->SetAlpha(a);
//   });
//
// The setter gets the object the clip's curve points at; it does nothing when that object lacks the part.
class AnimationProperties {
  public:
    using FloatSetter = std::function<void(GameObject*, float)>;
    static void RegisterFloat(std::string name, FloatSetter setter);
    // Null when nothing is registered under that name.
    static const FloatSetter* FindFloat(std::string_view name);
};

}  // namespace engine
