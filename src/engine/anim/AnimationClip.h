#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A keyframed animation over objects of a template, read from JSON:
//
//   { "name": "BoxOpen", "loop": false, "length": 1.0,
//     "curves": [ { "path": "Box", "property": "scale", "keys": [[0, [0.2, 0.2]], [0.3, [1, 1]]] },
//                 { "path": "Box/Lid", "property": "active", "keys": [[0, false], [0.5, true]] },
//                 { "path": "Glow", "property": "Image.alpha", "keys": [[0, 0], [0.5, 1]] } ],
//     "events": [ { "time": 0.5, "name": "SHOW", "method": "Animation_CallBack" } ] }
//
// `path` is a path of child names from the animator's object ("" or absent: the object itself). Built-in
// properties: "position" (local, [x, y] or [x, y, z]; with two values z is left alone), "rotation" (local
// degrees), "scale" (as position), "active" (stepped: each key holds until the next). Any other name is a
// float property registered with AnimationProperties. Values between keys are linear; before the first key
// and after the last the nearest key holds. Key times must not decrease. The length is the largest of
// "length", the last key and the last event. An event sends its `name` to the animator's listener and,
// when it names a `method`, calls that method with the name on the components of the animator's object.
class AnimationClip {
  public:
    enum class Kind { Position, Rotation, Scale, Active, Float };
    struct Curve {
        std::string path;
        std::string property;
        Kind kind = Kind::Float;
        bool hasZ = true;  // position and scale keys gave z
        std::vector<float> times;
        std::vector<Vec3> values;  // rotation, float and active use x (active: non-zero)
    };
    struct Event {
        float time = 0;
        std::string name;
        std::string method;
    };

    // Null with `error` naming `source` and the JSON path when the description is malformed.
    static std::shared_ptr<const AnimationClip> Parse(const nlohmann::json& json, std::string_view source,
                                                      std::string& error);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<Curve>& curves() const { return curves_; }
    // In time order.
    const std::vector<Event>& events() const { return events_; }
    bool HasEvent(std::string_view name) const;

    // The curve's value at `time`.
    static Vec3 Sample(const Curve& curve, float time);

  private:
    std::string name_;
    float length_ = 0;
    bool loop_ = false;
    std::vector<Curve> curves_;
    std::vector<Event> events_;
};

}  // namespace engine
