#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The description a SkeletonAnimation plays: flip-book animations (sprite names at a frame rate) and slots
// with named attachments, read from JSON:
//
//   { "animations": {
//       "Idle":   { "fps": 6, "frames": ["hero_idle_0", "hero_idle_1"],
//                   "anchors": { "Weapon": [[0.3, 0.2, -10], [0.3, 0.22, -12]] } },
//       "Attack": { "fps": 12, "frames": ["hero_attack_0", "hero_attack_1", "hero_attack_2"] } },
//     "slots": [
//       { "name": "Weapon", "attachment": "Weapon", "anchor": [0.3, 0.2, 0],
//         "attachments": { "Weapon": "weapon_none", "weapon_1001": "weapon_1001" } } ] }
//
// An anchor is [x, y, degrees] in the skeleton's local space: where a slot's attachment sits on each frame
// (the last one holds when there are fewer anchors than frames; the slot's own anchor when there are none).
// "attachment" is the slot's setup attachment, and what a missing attachment falls back to. "attachments"
// maps attachment names to sprite names; a plain list means each sprite is named like its attachment.
class SkeletonData {
  public:
    struct Anchor {
        Vec2 position;
        float rotation = 0;
        bool operator==(const Anchor&) const = default;
    };
    struct Animation {
        std::string name;
        float fps = 0;
        std::vector<std::string> frames;
        std::map<std::string, std::vector<Anchor>, std::less<>> anchors;
        float duration() const { return frames.empty() ? 0.0f : static_cast<float>(frames.size()) / fps; }
    };
    struct Slot {
        std::string name;
        std::string setupAttachment;
        Anchor anchor;
        std::map<std::string, std::string, std::less<>> attachments;  // name -> sprite
    };

    // Null with `error` naming `source` and the JSON path when the description is malformed.
    static std::shared_ptr<const SkeletonData> Parse(const nlohmann::json& json, std::string_view source,
                                                     std::string& error);

    const Animation* FindAnimation(std::string_view name) const;
    const Slot* FindSlot(std::string_view name) const;
    int SlotIndex(std::string_view name) const;  // -1 when absent
    const std::vector<Slot>& slots() const { return slots_; }

  private:
    std::map<std::string, Animation, std::less<>> animations_;
    std::vector<Slot> slots_;  // in draw order
};

}  // namespace engine
