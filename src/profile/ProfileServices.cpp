/*
 * Holds the profile's links to the outside in one set of bindings shared by the whole process. The
 * setters overwrite a binding; the getters look it up on each call and fall back to a default when
 * it is unset, so a later rebind takes effect at once. The store is the exception: it has no
 * default object, so callers must handle null.
 */
#include "profile/ProfileServices.h"

#include "profile/ProfileEvents.h"
#include "profile/ProfileTables.h"

namespace {

// Answers like tables without rows, with 1 as the top level; the look-ups not overridden here keep
// the base class's defaults.
class NoTables final : public ProfileTables {
  public:
    int GetDefineValueInt(std::string_view) const override { return 0; }
    std::optional<LevelRow> GetLevelRow(int) const override { return std::nullopt; }
    int GetMaxLevel() const override { return 1; }
    bool HasEquipment(int) const override { return false; }
    int GetEquipAbilityType(int, int) const override { return 0; }
    int GetEquipAbilityValue(int, int) const override { return 0; }
    std::string GetEquipImage(int) const override { return {}; }
    std::string GetEquipName(int) const override { return {}; }
    int GetEquipUpValue(int, int, int, int) const override { return 0; }
    std::optional<int> GetRelicValue(int) const override { return std::nullopt; }
    std::optional<int> GetSkillTypeValue(int) const override { return std::nullopt; }
    std::string GetText(std::string_view) const override { return "NONE"; }
};

// The pointers are borrowed: nothing here deletes them.
struct Bindings {
    engine::PreferenceStore* store = nullptr;
    const ProfileTables* tables = nullptr;
    ProfileEvents* events = nullptr;
    std::function<WallTime()> now;
};

// Built on first use, so a setter called during another file's static initialisation already finds
// it constructed.
Bindings& Bound() {
    static Bindings b;
    return b;
}

}  // namespace

void ProfileServices::SetStore(engine::PreferenceStore* store) {
    Bound().store = store;
}
void ProfileServices::SetTables(const ProfileTables* tables) {
    Bound().tables = tables;
}
void ProfileServices::SetEvents(ProfileEvents* events) {
    Bound().events = events;
}
void ProfileServices::SetClock(std::function<WallTime()> now) {
    Bound().now = std::move(now);
}

engine::PreferenceStore* ProfileServices::Store() {
    return Bound().store;
}

const ProfileTables& ProfileServices::Tables() {
    static const NoTables none;
    return Bound().tables ? *Bound().tables : none;
}

// The base class itself serves as the silent listener; it is not const because most notifications
// are non-const methods.
ProfileEvents& ProfileServices::Events() {
    static ProfileEvents none;
    return Bound().events ? *Bound().events : none;
}

WallTime ProfileServices::Now() {
    return Bound().now ? Bound().now() : WallTime::SystemNow();
}

int ProfileServices::Define(const char* key) {
    return Tables().GetDefineValueInt(key);
}
