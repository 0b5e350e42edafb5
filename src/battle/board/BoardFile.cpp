/*
 * Turns a board's object tree into an ordered JSON document, prints it in its own layout and puts
 * the result on disk. Write checks that the pegs' holder lies under the root, then lets Writer
 * build the values, and tests Writer's error before any text is made. Dump decides what opens over
 * several lines and hands the rest to Compact and Scalar. Save calls Write first, so a board that
 * cannot be stored touches no file.
 */
#include "battle/board/BoardFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "battle/board/Peg.h"
#include "battle/board/Peg_Map.h"
#include "core/GameResources.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/resources/Templates.h"

namespace {

using Json = nlohmann::ordered_json;

// Carries on after a bad number and just records it, so the caller must test error when the tree
// is finished; the returned values do not show the failure.
struct Writer {
    std::string error;

    // Decimals are kept as floats: the engine holds them so, and their shortest form reads back exactly.
    Json Decimal(float v) {
        if (!std::isfinite(v)) error = "a number that is not finite";
        // Widening a float to double loses nothing, so Scalar can narrow it again and get the same
        // float.
        return Json(static_cast<double>(v));
    }
    // Boards are flat: z is written as the whole number it always is, unless it is not.
    Json Component(float v, int flat) {
        // With flat 0, a z of 0 is written as 0 and a z of 0.5 as 0.5; x and y go through Decimal,
        // so there a zero reads 0.0.
        if (v == static_cast<float>(flat)) return Json(flat);
        return Decimal(v);
    }
    Json Position(engine::Vec3 p) { return Json::array({Decimal(p.x), Decimal(p.y), Component(p.z, 0)}); }

    Json Transform(const engine::Transform& t, bool withScale) {
        Json out = Json::object();
        out["position"] = Position(t.localPosition());
        const engine::Vec3 s = t.localScale();
        // Holders and markers leave out a scale of 1, 1, 1; pegs ask for it always.
        if (withScale || s.x != 1 || s.y != 1 || s.z != 1)
            out["scale"] = Json::array({Decimal(s.x), Decimal(s.y), Component(s.z, 1)});
        if (t.localRotation() != 0) out["rotation"] = Decimal(t.localRotation());
        return out;
    }

    Json PegObject(const engine::GameObject& o, const Peg& peg) {
        Json out = Json::object();
        out["name"] = o.name();
        if (!o.activeSelf()) out["active"] = false;
        out["tag"] = o.tag();
        out["transform"] = Transform(o.transform(), true);
        const auto* circle = o.GetComponent<engine::CircleCollider2D>();
        Json components = Json::array();
        // The layer and order are the fixed values Peg::SetInfo sets, not read from the sprite.
        components.push_back(
            {{"type", "SpriteRenderer"}, {"sortingLayer", "PegField"}, {"sortingOrder", 20}});
        components.push_back(
            {{"type", "CircleCollider2D"}, {"radius", Decimal(circle ? circle->radius() : 0.5f)}});
        // The kind is stored as its enum number, so renumbering E_PEG would change the meaning of
        // boards already saved.
        components.push_back(
            {{"type", "Peg"}, {"pegType", static_cast<int>(peg.GetPegType())}, {"isRect", peg.IsRect()}});
        out["components"] = std::move(components);
        return out;
    }

    // A holder of pegs ("Parent_Peg", a group): its pegs and sub-holders in tree order.
    Json Holder(const engine::GameObject& o, bool alwaysPosition) {
        Json out = Json::object();
        out["name"] = o.name();
        if (!o.activeSelf()) out["active"] = false;
        const engine::Transform& t = o.transform();
        // The top holder omits a transform that changes nothing; nested holders pass true and
        // always have one.
        if (alwaysPosition || !(t.localPosition() == engine::Vec3{}) || t.localRotation() != 0 ||
            !(t.localScale() == engine::Vec3{1, 1, 1}))
            out["transform"] = Transform(t, false);
        Json children = Json::array();
        for (int i = 0; i < o.childCount(); ++i) {
            const engine::GameObject* c = o.GetChild(i);
            // An object marked for destruction can still be in the child list and must not reach
            // the file.
            if (c->isDestroying()) continue;
            if (const Peg* peg = c->GetComponent<Peg>())
                children.push_back(PegObject(*c, *peg));
            else
                children.push_back(Holder(*c, true));
        }
        out["children"] = std::move(children);
        return out;
    }
};

std::string Quote(const std::string& s) {
    // The last argument escapes non-ASCII characters, so the output is plain ASCII.
    return Json(s).dump(-1, ' ', true);
}

std::string Scalar(const Json& v) {
    if (v.is_number_float()) {
        char buf[64];
        // The cast to float matters: 0.1f printed as a double would give 0.10000000149011612, as a
        // float it gives 0.1. Fixed format keeps exponents out of the file.
        auto res = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v.get<double>()),
                                 std::chars_format::fixed);
        std::string s(buf, res.ptr);
        // A float of 2 prints as "2" and becomes "2.0", which keeps it a decimal when parsed
        // again.
        if (s.find('.') == std::string::npos) s += ".0";
        return s;
    }
    if (v.is_string()) return Quote(v.get<std::string>());
    return v.dump();
}

// One line: ", " between items and ": " after keys.
std::string Compact(const Json& v) {
    std::string out;
    if (v.is_object()) {
        out = "{";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) out += ", ";
            first = false;
            out += Quote(it.key()) + ": " + Compact(it.value());
        }
        return out + "}";
    }
    if (v.is_array()) {
        out = "[";
        for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + Compact(v[i]);
        return out + "]";
    }
    return Scalar(v);
}

// Objects open one key per line, except pegs (one line each); lists open one item per line when they hold
// objects; everything else stays on one line.
std::string Dump(const Json& v, int indent) {
    const std::string pad(static_cast<size_t>(indent) * 2, ' ');
    // The tag value picks the one-line form, so an object with another tag is spread over several
    // lines.
    if (v.is_object() && !(v.contains("tag") && v["tag"] == "PEG")) {
        std::string out = pad + "{\n";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) out += ",\n";
            first = false;
            std::string item = Dump(it.value(), indent + 1);
            // Dump indents its first line for use as a list item; after a key that padding has to
            // go, while the following lines keep theirs.
            item.erase(0, item.find_first_not_of(' '));
            out += pad + "  " + Quote(it.key()) + ": " + item;
        }
        return out + "\n" + pad + "}";
    }
    // A position holds just numbers and stays on one line; an empty list does too, as "[]".
    if (v.is_array() && std::any_of(v.begin(), v.end(), [](const Json& e) { return e.is_object(); })) {
        std::string out = pad + "[\n";
        for (size_t i = 0; i < v.size(); ++i) out += (i ? ",\n" : "") + Dump(v[i], indent + 1);
        return out + "\n" + pad + "]";
    }
    return pad + Compact(v);
}

}  // namespace

std::optional<std::string> BoardFile::Write(const Peg_Map& map, const std::string& name, std::string& error) {
    const engine::GameObject* root = map.gameObject();
    const engine::GameObject* parentPeg = map.parent_Peg.Get();
    const engine::GameObject* start = map.startPos.Get();
    // The reference may be empty or point to an object outside this board, which would have no
    // path from the root.
    if (!parentPeg || !parentPeg->IsDescendantOf(root)) {
        error = "the board has no \"Parent_Peg\"";
        return std::nullopt;
    }
    Writer w;
    Json doc = Json::object();
    doc["name"] = name;
    Json component = Json::object();
    component["type"] = "Peg_Map";
    component["version"] = map.version;
    // The launch point is optional: if it is unset or outside the board, the key is left out and
    // the write still succeeds.
    if (start && start->IsDescendantOf(root)) component["startPos"] = start->PathFrom(root);
    component["parent_Peg"] = parentPeg->PathFrom(root);
    doc["components"] = Json::array({component});
    Json children = Json::array();
    for (int i = 0; i < root->childCount(); ++i) {
        const engine::GameObject* c = root->GetChild(i);
        if (c->isDestroying()) continue;
        if (c == parentPeg) {
            children.push_back(w.Holder(*c, false));
        } else {
            // Any other direct child is stored by name and transform alone, without its components
            // or children.
            Json marker = Json::object();
            marker["name"] = c->name();
            marker["transform"] = w.Transform(c->transform(), false);
            children.push_back(std::move(marker));
        }
    }
    doc["children"] = std::move(children);
    if (!w.error.empty()) {
        error = w.error;
        return std::nullopt;
    }
    return Dump(doc, 0) + "\n";
}

bool BoardFile::Save(const Peg_Map& map, int mapIdx, const std::filesystem::path& folder,
                     std::string& error) {
    namespace fs = std::filesystem;
    auto text = Write(map, "Map_" + std::to_string(mapIdx), error);
    if (!text) return false;
    const fs::path file = GameResources::MapFile(folder, mapIdx);
    std::error_code ec;
    // A failure here is not tested, because opening the temporary file then fails and is reported
    // below.
    fs::create_directories(file.parent_path(), ec);
    fs::path tmp = file;
    tmp += ".tmp";
    {
        // Binary mode keeps "\n" from being translated, so the bytes are the same on every
        // platform. The inner scope closes the stream before the rename, which Windows can refuse
        // for an open file.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << *text;
        // Forces buffered data out so that a write error shows in the test that follows.
        out.flush();
        if (!out) {
            fs::remove(tmp, ec);
            error = file.string() + ": cannot write";
            return false;
        }
    }
    // The temporary file sits beside the target, so the rename stays within one folder.
    fs::rename(tmp, file, ec);
    if (ec) {
        error = file.string() + ": cannot replace: " + ec.message();
        // This reuses ec, so the message has to be built before it.
        fs::remove(tmp, ec);
        return false;
    }
    // The shipped board of a development checkout is cached once read.
    engine::Templates::Forget(GameResources::MapPath(mapIdx));
    return true;
}
