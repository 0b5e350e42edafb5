#include "profile/SaveBundle.h"

#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/prefs/Prefs.h"
#include "profile/ProfileServices.h"
#include "profile/Save_AchieveData.h"
#include "profile/Save_EquipData.h"
#include "profile/Save_GameTimeData.h"
#include "profile/Save_OfflineData.h"
#include "profile/Save_SevenMissionData.h"
#include "profile/Save_ShopData.h"
#include "profile/Save_SkillData.h"
#include "profile/Save_UserData.h"
#include "profile/Save_UserStageData.h"
#include "profile/SavedRecord.h"

namespace {

// The nine records in load order.
template <class F>
void ForEachRecordType(F&& f) {
    f(std::type_identity<Save_UserData>{});
    f(std::type_identity<Save_GameTimeData>{});
    f(std::type_identity<Save_OfflineData>{});
    f(std::type_identity<Save_UserStageData>{});
    f(std::type_identity<Save_EquipData>{});
    f(std::type_identity<Save_SkillData>{});
    f(std::type_identity<Save_ShopData>{});
    f(std::type_identity<Save_SevenMissionData>{});
    f(std::type_identity<Save_AchieveData>{});
}

// A clock from another device that lies ahead of this one would freeze the roll-over, the energy
// catch-up and the offline accrual until the device catches up.
template <class T>
void ClampToNow(T& rec, WallTime now) {
    auto clamp = [&](std::optional<WallTime>& t, const char* what) {
        if (t && *t > now) {
            engine::LogInfo(std::string("Cloud data _ ") + what + " ahead of the device clock, set to now");
            t = now;
        }
    };
    if constexpr (std::is_same_v<T, Save_GameTimeData>) clamp(rec.gameTime, "gameTime");
    if constexpr (std::is_same_v<T, Save_OfflineData>) clamp(rec.offlineTime, "offlineTime");
}

bool Refuse(const std::string& reason) {
    engine::LogError("Cloud data refused _ " + reason);
    return false;
}

}  // namespace

const std::array<std::string_view, 9>& SaveBundle::Keys() {
    static const std::array<std::string_view, 9> keys = [] {
        std::array<std::string_view, 9> out{};
        size_t next = 0;
        ForEachRecordType([&](auto tag) { out[next++] = decltype(tag)::type::Key; });
        return out;
    }();
    return keys;
}

std::string SaveBundle::Build() {
    RecordValue bundle = RecordValue::object();
    ForEachRecordType([&](auto tag) {
        using T = typename decltype(tag)::type;
        std::string text = SavedRecord::LoadText(T::Key);
        if (text.empty()) return;
        std::string error;
        auto rec = SavedRecord::FromText<T>(text, error);
        if (!rec) {
            engine::LogError("Cloud data _ " + std::string(T::Key) + " left out : " + error);
            return;
        }
        bundle[std::string(T::Key)] = rec->ToJson();
    });
    return RecordJson::Dump(bundle);
}

bool SaveBundle::Restore(std::string_view text) {
    std::string error;
    auto bundle = RecordJson::Parse(text, error);
    if (!bundle) return Refuse(error);
    if (!bundle->is_object()) return Refuse("not an object");
    // Keys outside the nine (a newer build's, say) are ignored; the nine are checked whole.
    for (const auto& [key, value] : bundle->items()) {
        bool known = false;
        for (std::string_view k : Keys()) known = known || key == k;
        if (!known) engine::LogInfo("Cloud data _ unknown key \"" + key + "\" ignored");
    }

    const WallTime now = ProfileServices::Now();
    std::vector<std::pair<std::string_view, std::string>> staged;
    std::optional<WallTime> restoredClock;
    std::optional<Save_OfflineData> offline;
    bool sound = true;
    ForEachRecordType([&](auto tag) {
        using T = typename decltype(tag)::type;
        if (!sound) return;
        auto it = bundle->find(std::string(T::Key));
        if (it == bundle->end()) return;
        std::string why;
        auto rec = SavedRecord::FromValue<T>(*it, why, RecordReadMode::Exact);
        if (!rec) {
            sound = Refuse(std::string(T::Key) + " : " + why);
            return;
        }
        ClampToNow(*rec, now);
        if constexpr (std::is_same_v<T, Save_GameTimeData>) restoredClock = rec->gameTime;
        if constexpr (std::is_same_v<T, Save_OfflineData>) {
            offline = *rec;
            return;  // staged below, once the clock it is held to is known
        }
        staged.emplace_back(T::Key, RecordJson::Dump(rec->ToJson()));
    });
    if (!sound) return false;
    if (offline) {
        // Offline time accrues up to the game clock: a start after it would pay nothing until the clock
        // caught up. The clock is the restored one, else this device's.
        std::optional<WallTime> clock = restoredClock;
        if (!clock) {
            std::string ignored;
            if (auto local = SavedRecord::FromText<Save_GameTimeData>(SavedRecord::LoadText(Save_GameTimeData::Key),
                                                                       ignored))
                clock = local->gameTime;
        }
        const WallTime bound = clock && *clock < now ? *clock : now;
        if (offline->offlineTime && *offline->offlineTime > bound) {
            engine::LogInfo("Cloud data _ offlineTime ahead of the game clock, set to it");
            offline->offlineTime = bound;
        }
        staged.emplace_back(Save_OfflineData::Key, RecordJson::Dump(offline->ToJson()));
    }

    // The records being replaced are kept in the same commit, so a restore can be undone by hand.
    RecordValue backup = RecordValue::object();
    for (std::string_view key : Keys())
        if (std::string old = SavedRecord::LoadText(key); !old.empty()) backup[std::string(key)] = old;
    if (!backup.empty()) SavedRecord::StoreText(BackupKey, RecordJson::Dump(backup));
    for (const auto& [key, record] : staged) SavedRecord::StoreText(key, record);
    // A restore replaces the profile: commit it as one transaction now rather than with the frame.
    if (engine::PreferenceStore* store = ProfileServices::Store(); store && !store->Flush())
        engine::LogError("Cloud data _ commit failed, retried with the next frame");
    engine::LogInfo("Cloud data restored _ " + std::to_string(staged.size()) + " records");
    return true;
}
