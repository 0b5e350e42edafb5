#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Prefs.h"

namespace testing_support {

// An in-memory store that remembers which keys each commit carried, to check that one player action lands
// in one commit.
class RecordingStore : public engine::MemoryPreferenceStore {
  public:
    // A fresh one installed as the game's store, which owns it.
    static RecordingStore* Install() {
        auto store = std::make_unique<RecordingStore>();
        RecordingStore* rec = store.get();
        engine::Prefs::Install(std::move(store));
        return rec;
    }
    void SetString(std::string_view key, std::string_view value) override {
        pending.insert(std::string(key));
        MemoryPreferenceStore::SetString(key, value);
    }
    void SetInt(std::string_view key, int value) override {
        pending.insert(std::string(key));
        MemoryPreferenceStore::SetInt(key, value);
    }
    bool Flush() override {
        if (!pending.empty()) commits.push_back(std::move(pending));
        pending.clear();
        return true;
    }
    // The commits since the `from`th that wrote `key`.
    std::vector<std::set<std::string>> CommitsOf(size_t from, const std::string& key) const {
        std::vector<std::set<std::string>> out;
        for (size_t i = from; i < commits.size(); ++i)
            if (commits[i].count(key)) out.push_back(commits[i]);
        return out;
    }
    std::set<std::string> pending;
    std::vector<std::set<std::string>> commits;
};

// The record under `key` as the game's store holds it, parsed (a discarded value when it is not JSON).
inline nlohmann::json Saved(std::string_view key) {
    return nlohmann::json::parse(engine::Prefs::GetString(key, "{}"), nullptr, false);
}

}  // namespace testing_support
