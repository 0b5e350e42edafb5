#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/MemoryPreferenceStore.h"

namespace testing_support {

// An in-memory store that remembers which keys each commit carried, to check that one player action lands
// in one commit.
class RecordingStore : public engine::MemoryPreferenceStore {
  public:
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
    std::set<std::string> pending;
    std::vector<std::set<std::string>> commits;
};

}  // namespace testing_support
