#pragma once

#include "engine/prefs/PreferenceValue.h"
#include "engine/prefs/Prefs.h"

namespace engine {

// A store that lives in memory only: the default before a database is installed, and for tests. Every
// write is visible at once; Flush always succeeds.
class MemoryPreferenceStore : public PreferenceStore {
  public:
    int GetInt(std::string_view key, int defaultValue = 0) override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    bool Flush() override { return true; }

  private:
    const PreferenceValue* Find(std::string_view key) const;
    void Set(std::string_view key, PreferenceValue value);

    PreferenceMap values_;
};

}  // namespace engine
