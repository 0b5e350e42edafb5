#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

class GameObject;
struct ExternalRefs;

// Writes a tree back to the template JSON TemplateLoader reads, keeping child and component order and only
// the values that differ from a fresh object's, transform's and component's (the component type's factory
// makes the reference one). Loading what it writes and writing again gives the same JSON.
class TemplateWriter {
  public:
    // Fails (nullopt, one message in `error`) for an unregistered component type or a value JSON cannot
    // hold (NaN, infinity). References to objects outside the tree are kept as markers in `externals` when
    // given (cloning); without it they cannot be stored and are left out with a logged error.
    static std::optional<nlohmann::ordered_json> Write(const GameObject& root, std::string& error,
                                                       ExternalRefs* externals = nullptr);
    // The same tree as plain JSON (keys sorted) for building straight back, as cloning does.
    static std::optional<nlohmann::json> WriteTree(const GameObject& root, std::string& error,
                                                   ExternalRefs* externals = nullptr);

    // Stable, diffable text: two-space indent, lists of plain values on one line, a final newline.
    static std::string ToText(const nlohmann::ordered_json& doc);
};

}  // namespace engine
