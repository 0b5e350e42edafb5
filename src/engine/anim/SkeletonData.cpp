/*
 * Builds a SkeletonData from JSON and answers lookups by name on it. Parse checks each value
 * before reading it and gives up at the first malformed one, so a caller gets either complete data
 * or null with a message. Animations are read first, then slots; slots keep their order in the
 * file, and their index is what SkeletonAnimation uses for its own per-slot list.
 */
#include "engine/anim/SkeletonData.h"

namespace engine {
namespace {

using nlohmann::json;

struct Parser {
    std::string_view source;
    std::string& error;
    // Writes a message such as "hero.json: /slots/2/name: expected the slot's name" and returns
    // null, so a check can report and leave Parse in one statement. error is written nowhere else
    // here and stays as it was on success.
    std::shared_ptr<const SkeletonData> Fail(const std::string& where, const std::string& what) {
        error = std::string(source) + ": " + where + ": " + what;
        return nullptr;
    }
};

// Accepts [x, y] or [x, y, degrees]; [10, 20] gives rotation 0. out is written only once all
// elements have proved to be numbers, so a failure leaves it unchanged.
bool ReadAnchor(const json& j, SkeletonData::Anchor& out) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) return false;
    for (auto& e : j)
        if (!e.is_number()) return false;
    out.position = {j[0].get<float>(), j[1].get<float>()};
    out.rotation = j.size() == 3 ? j[2].get<float>() : 0.0f;
    return true;
}

// An empty array passes, so an animation may have no frames.
bool IsStringList(const json& j) {
    if (!j.is_array()) return false;
    for (auto& e : j)
        if (!e.is_string()) return false;
    return true;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::Parse(const json& j, std::string_view source,
                                                        std::string& error) {
    Parser p{source, error};
    auto data = std::make_shared<SkeletonData>();
    if (!j.is_object()) return p.Fail("/", "expected an object");
    // contains comes before each operator[], because reading a missing key of a const json object
    // is undefined behaviour.
    if (!j.contains("animations") || !j["animations"].is_object())
        return p.Fail("/animations", "expected an object of animations by name");
    for (auto& [name, a] : j["animations"].items()) {
        std::string at = "/animations/" + name;
        if (!a.is_object()) return p.Fail(at, "expected an object");
        Animation anim;
        // Stored in the value as well as the key, since SkeletonAnimation reports the name from
        // the Animation alone.
        anim.name = name;
        // Playback multiplies time by this rate to find the frame, so at 0 it would never leave
        // the first one.
        if (!a.contains("fps") || !a["fps"].is_number() || a["fps"].get<float>() <= 0)
            return p.Fail(at + "/fps", "expected a frame rate above 0");
        anim.fps = a["fps"].get<float>();
        if (!a.contains("frames") || !IsStringList(a["frames"]))
            return p.Fail(at + "/frames", "expected a list of sprite names");
        for (auto& f : a["frames"]) anim.frames.push_back(f.get<std::string>());
        if (a.contains("anchors")) {
            if (!a["anchors"].is_object()) return p.Fail(at + "/anchors", "expected anchors by slot name");
            // Slot names are not checked against the slots, which are read later, and a list need
            // not match the frame count; SlotAnchor handles both short and empty lists.
            for (auto& [slot, list] : a["anchors"].items()) {
                if (!list.is_array()) return p.Fail(at + "/anchors/" + slot, "expected a list of anchors");
                std::vector<Anchor>& out = anim.anchors[slot];
                for (size_t i = 0; i < list.size(); ++i) {
                    Anchor an;
                    if (!ReadAnchor(list[i], an))
                        return p.Fail(at + "/anchors/" + slot + "/" + std::to_string(i),
                                      "expected [x, y, degrees]");
                    out.push_back(an);
                }
            }
        }
        data->animations_[name] = std::move(anim);
    }
    if (j.contains("slots")) {
        if (!j["slots"].is_array()) return p.Fail("/slots", "expected a list");
        for (size_t i = 0; i < j["slots"].size(); ++i) {
            const json& s = j["slots"][i];
            std::string at = "/slots/" + std::to_string(i);
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
                return p.Fail(at + "/name", "expected the slot's name");
            Slot slot;
            slot.name = s["name"].get<std::string>();
            // Searches the slots read so far. Lookups return the first match, so a second slot of
            // the same name could never be reached.
            if (data->SlotIndex(slot.name) >= 0)
                return p.Fail(at + "/name", "a second slot '" + slot.name + "'");
            // Without an anchor the slot keeps the default one.
            if (s.contains("anchor") && !ReadAnchor(s["anchor"], slot.anchor))
                return p.Fail(at + "/anchor", "expected [x, y, degrees]");
            if (s.contains("attachments")) {
                const json& list = s["attachments"];
                // In the list form the attachment name is also its sprite: ["sword"] maps sword to
                // sword, while {"sword": "sword_01"} names another sprite.
                if (IsStringList(list)) {
                    for (auto& e : list) slot.attachments[e.get<std::string>()] = e.get<std::string>();
                } else if (list.is_object()) {
                    for (auto& [name, sprite] : list.items()) {
                        if (!sprite.is_string())
                            return p.Fail(at + "/attachments/" + name, "expected a sprite name");
                        slot.attachments[name] = sprite.get<std::string>();
                    }
                } else {
                    return p.Fail(at + "/attachments", "expected attachment names, or sprites by attachment");
                }
            }
            // Read after the attachments, because the setup attachment must be one of them. An
            // empty name is accepted without that check.
            if (s.contains("attachment")) {
                if (!s["attachment"].is_string()) return p.Fail(at + "/attachment", "expected a name");
                slot.setupAttachment = s["attachment"].get<std::string>();
                if (!slot.setupAttachment.empty() && !slot.attachments.count(slot.setupAttachment))
                    return p.Fail(at + "/attachment",
                                  "'" + slot.setupAttachment + "' is not among the attachments");
            }
            data->slots_.push_back(std::move(slot));
        }
    }
    return data;
}

// The pointer leads into this object's map, so it is good only while the SkeletonData lives;
// SkeletonAnimation holds shared ownership for that reason.
const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second;
}

const SkeletonData::Slot* SkeletonData::FindSlot(std::string_view name) const {
    int i = SlotIndex(name);
    return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

// A linear search that gives -1 for an unknown name, so callers must test the sign before
// converting the index to size_t.
int SkeletonData::SlotIndex(std::string_view name) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
