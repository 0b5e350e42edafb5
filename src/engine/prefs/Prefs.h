#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A persistent key-value store. Reads see pending writes; what is written during one frame is committed
// together by Flush(), which the frame loop calls at the end of every frame (and at once on quit, pause
// and focus loss), so one player action never lands half-saved.
class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;
    virtual int GetInt(std::string_view key, int defaultValue = 0) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Commits the pending writes in one transaction. On failure they stay pending and the next Flush retries;
    // returns false then.
    virtual bool Flush() = 0;
    // Flush, then make everything committed so far survive a power loss too (quit, pause, going to the
    // background). Costs a disk sync, so not for every frame.
    virtual bool FlushDurable() { return Flush(); }
};

// The game's store, reachable from anywhere (an in-memory store until one is installed). Main thread only.
class Prefs {
  public:
    // Replaces the store; the old one is destroyed here (a database store commits and closes). Installing
    // nullptr puts back an empty in-memory store: do that before leaving main, as the installed store is
    // never destroyed at exit.
    static void Install(std::unique_ptr<PreferenceStore> store);
    static PreferenceStore& Store();
    static int GetInt(std::string_view key, int def = 0) { return Store().GetInt(key, def); }
    static void SetInt(std::string_view key, int v) { Store().SetInt(key, v); }
    static float GetFloat(std::string_view key, float def = 0.0f) { return Store().GetFloat(key, def); }
    static void SetFloat(std::string_view key, float v) { Store().SetFloat(key, v); }
    static std::string GetString(std::string_view key, std::string_view def = "") {
        return Store().GetString(key, def);
    }
    static void SetString(std::string_view key, std::string_view v) { Store().SetString(key, v); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static bool Flush() { return Store().Flush(); }
    static bool FlushDurable() { return Store().FlushDurable(); }
};

}  // namespace engine
