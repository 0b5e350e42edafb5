#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"

namespace test {

// Lifecycle calls of every test component, so a test can tell that nothing ran.
struct Calls {
    static inline int awake = 0;
    static inline int enable = 0;
    static inline int probesMade = 0;
    static inline std::function<void()> onAwake;
    static void Reset() { awake = enable = probesMade = 0, onAwake = nullptr; }
};

enum class Kind { A, B, C };

// Holds one field of each plain kind ("Test_Probe").
class Probe : public engine::Component {
  public:
    Probe() { ++Calls::probesMade; }
    int count = 0;
    float speed = 1.5f;
    std::string label = "probe";
    bool flag = false;
    engine::Vec2 offset;
    engine::Vec3 axis{0, 1, 0};
    engine::Color tint;
    std::vector<int> steps;
    Kind kind = Kind::A;
    std::vector<std::string> heard;  // what bound methods were called with

    void Serialize(engine::Archive& ar) override {
        Field(ar, "count", count);
        Field(ar, "speed", speed);
        Field(ar, "label", label);
        Field(ar, "flag", flag);
        Field(ar, "offset", offset);
        Field(ar, "axis", axis);
        Field(ar, "tint", tint);
        Field(ar, "steps", steps);
        Field(ar, "kind", kind);
    }
    void Awake() override {
        ++Calls::awake;
        if (Calls::onAwake) Calls::onAwake();
    }
    void OnEnable() override { ++Calls::enable; }
    void Ping(int n) { heard.push_back(std::to_string(n)); }
    void Say(const std::string& s) { heard.push_back(s); }
};

// A derived type registered without methods of its own ("Test_SpecialProbe").
class SpecialProbe : public Probe {};

// Holds references ("Test_Linker").
class Linker : public engine::Component {
  public:
    engine::Ref<engine::GameObject> target;
    engine::Ref<Probe> probe;
    std::vector<engine::Ref<engine::GameObject>> list;
    engine::MethodBinding onClick;

    void Serialize(engine::Archive& ar) override {
        Field(ar, "target", target);
        Field(ar, "probe", probe);
        Field(ar, "list", list);
        Field(ar, "onClick", onClick);
    }
    void Awake() override { ++Calls::awake; }
    void OnEnable() override { ++Calls::enable; }
};

// Not registered: the writer cannot store it.
class Unregistered : public engine::Component {};

}  // namespace test
