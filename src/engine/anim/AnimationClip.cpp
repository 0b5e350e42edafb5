/*
 * Builds an animation clip from JSON and samples its curves at a given time. Parse checks the
 * document piece by piece and stops at the first problem, returning null and a message with the
 * source and the position in the JSON. ReadCurve fills one curve, whose kind decides what shape
 * its key values must have. Sample depends on the ordered key times that ReadCurve enforces.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {
namespace {

using nlohmann::json;

// Carries the source name and the caller's error string through the parse. Both refer to the
// caller's data, so a Parser must not outlive the call. Fail returns false so that a reader can
// report and leave in one statement.
struct Parser {
    std::string_view source;
    std::string& error;
    bool Fail(const std::string& where, const std::string& what) {
        error = std::string(source) + ": " + where + ": " + what;
        return false;
    }
};

// Accepts two or three numbers; a missing z becomes 0, and hasZ keeps [1, 2] distinct from [1, 2,
// 0].
bool ReadVec(const json& j, Vec3& out, bool& hasZ) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) return false;
    for (auto& e : j)
        if (!e.is_number()) return false;
    hasZ = j.size() == 3;
    out = {j[0].get<float>(), j[1].get<float>(), hasZ ? j[2].get<float>() : 0.0f};
    return true;
}

// Any other name is a float property, whose keys must be plain numbers.
AnimationClip::Kind KindOf(std::string_view property) {
    if (property == "position") return AnimationClip::Kind::Position;
    if (property == "rotation") return AnimationClip::Kind::Rotation;
    if (property == "scale") return AnimationClip::Kind::Scale;
    if (property == "active") return AnimationClip::Kind::Active;
    return AnimationClip::Kind::Float;
}

bool ReadCurve(Parser& p, const json& j, const std::string& where, AnimationClip::Curve& c) {
    if (!j.is_object()) return p.Fail(where, "expected an object");
    if (j.contains("path")) {
        if (!j["path"].is_string()) return p.Fail(where + "/path", "expected a string");
        c.path = j["path"].get<std::string>();
    }
    if (!j.contains("property") || !j["property"].is_string() || j["property"].get<std::string>().empty())
        return p.Fail(where + "/property", "expected a property name");
    c.property = j["property"].get<std::string>();
    c.kind = KindOf(c.property);
    // An empty list is refused here because Parse later takes the last key time without checking.
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        return p.Fail(where + "/keys", "expected a list of [time, value] keys");
    const json& keys = j["keys"];
    for (size_t i = 0; i < keys.size(); ++i) {
        std::string at = where + "/keys/" + std::to_string(i);
        const json& k = keys[i];
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) return p.Fail(at, "expected [time, value]");
        float t = k[0].get<float>();
        // Equal times are allowed and make a jump: keys at 0, 1, 1 and 2 change value at once at
        // 1.
        if (t < 0 || (!c.times.empty() && t < c.times.back()))
            return p.Fail(at, "key times must not decrease");
        Vec3 v;
        switch (c.kind) {
            case AnimationClip::Kind::Position:
            case AnimationClip::Kind::Scale: {
                bool hasZ = false;
                if (!ReadVec(k[1], v, hasZ)) return p.Fail(at, "expected [x, y] or [x, y, z]");
                // The first key settles the number of values; [1, 2] followed by [1, 2, 3] fails
                // at key 1.
                if (i > 0 && hasZ != c.hasZ) return p.Fail(at, "every key needs the same number of values");
                c.hasZ = hasZ;
                break;
            }
            case AnimationClip::Kind::Active:
                if (!k[1].is_boolean()) return p.Fail(at, "expected true or false");
                // Stored as a number in x, so that all kinds share one list of Vec3 values.
                v.x = k[1].get<bool>() ? 1.0f : 0.0f;
                break;
            case AnimationClip::Kind::Rotation:
            case AnimationClip::Kind::Float:
                if (!k[1].is_number()) return p.Fail(at, "expected a number");
                v.x = k[1].get<float>();
                break;
        }
        // Both lists grow together, so an index into times also finds its value.
        c.times.push_back(t);
        c.values.push_back(v);
    }
    return true;
}

// Gives Parse the null pointer it must return, as the bool from Fail does not convert to one.
std::shared_ptr<const AnimationClip> Failed(Parser& p, const std::string& where, const std::string& what) {
    p.Fail(where, what);
    return nullptr;
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::Parse(const json& j, std::string_view source,
                                                          std::string& error) {
    Parser p{source, error};
    auto clip = std::make_shared<AnimationClip>();
    if (!j.is_object()) return Failed(p, "/", "expected an object");
    if (j.contains("name")) {
        if (!j["name"].is_string()) return Failed(p, "/name", "expected a string");
        clip->name_ = j["name"].get<std::string>();
    }
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) return Failed(p, "/loop", "expected true or false");
        clip->loop_ = j["loop"].get<bool>();
    }
    if (j.contains("length")) {
        if (!j["length"].is_number() || j["length"].get<float>() < 0)
            return Failed(p, "/length", "expected a number of seconds");
        clip->length_ = j["length"].get<float>();
    }
    if (j.contains("curves")) {
        if (!j["curves"].is_array()) return Failed(p, "/curves", "expected a list");
        for (size_t i = 0; i < j["curves"].size(); ++i) {
            Curve c;
            if (!ReadCurve(p, j["curves"][i], "/curves/" + std::to_string(i), c)) return nullptr;
            // A declared length is only a lower bound: length 1 with a last key at 2.5 becomes
            // 2.5.
            clip->length_ = std::max(clip->length_, c.times.back());
            clip->curves_.push_back(std::move(c));
        }
    }
    if (j.contains("events")) {
        if (!j["events"].is_array()) return Failed(p, "/events", "expected a list");
        for (size_t i = 0; i < j["events"].size(); ++i) {
            const json& e = j["events"][i];
            std::string at = "/events/" + std::to_string(i);
            if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || e["time"].get<float>() < 0)
                return Failed(p, at + "/time", "expected a time in seconds");
            if (!e.contains("name") || !e["name"].is_string())
                return Failed(p, at + "/name", "expected the event's name");
            Event ev{e["time"].get<float>(), e["name"].get<std::string>(), {}};
            if (e.contains("method")) {
                if (!e["method"].is_string()) return Failed(p, at + "/method", "expected a method name");
                ev.method = e["method"].get<std::string>();
            }
            // An event after the last key lengthens the clip too, so its time lies within the
            // length.
            clip->length_ = std::max(clip->length_, ev.time);
            clip->events_.push_back(std::move(ev));
        }
        // The file may list events in any order; the stable sort keeps file order among those with
        // equal times.
        std::stable_sort(clip->events_.begin(), clip->events_.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
    }
    return clip;
}

bool AnimationClip::HasEvent(std::string_view name) const {
    return std::any_of(events_.begin(), events_.end(), [name](const Event& e) { return e.name == name; });
}

// Holds the first value before the first key and the last value after the last one; a curve
// without keys gives a default Vec3.
Vec3 AnimationClip::Sample(const Curve& c, float time) {
    if (c.times.empty()) return {};
    if (time <= c.times.front()) return c.values.front();
    if (time >= c.times.back()) return c.values.back();
    // Finds the first key later than time. The two range checks above ensure that it exists and is
    // not the first, so hi - 1 is valid. With times 0, 1, 1, 2 and time 1, hi is 3 and lo is 2:
    // the later of the equal keys counts.
    size_t hi = static_cast<size_t>(std::upper_bound(c.times.begin(), c.times.end(), time) - c.times.begin());
    size_t lo = hi - 1;
    // An on/off state is not blended; it holds until the next key.
    if (c.kind == Kind::Active) return c.values[lo];
    float span = c.times[hi] - c.times[lo];
    // Keys at 1 and 3 sampled at 1.5 give f = 0.25, a quarter of the way to the later value.
    float f = span > 0 ? (time - c.times[lo]) / span : 1.0f;
    // Rotation is blended as a plain number, so halfway from 350 to 10 is 180, not 0.
    return Vec3::Lerp(c.values[lo], c.values[hi], f);
}

}  // namespace engine
