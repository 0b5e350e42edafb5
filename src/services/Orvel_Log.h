#pragma once

#include <string>
#include <utility>
#include <vector>

#include "services/Orvel_Attribution.h"
#include "services/Orvel_Backend.h"

// The analytics facade every screen calls. An event goes to the backend's analytics and then to
// attribution, and only while the backend is available: events before the dependency check has succeeded,
// or on a device where it failed, are dropped everywhere. Parameter values are sent as text. Main thread.
//
// Names that end in a number are built by the caller: key_chapter_clear + "_" + chapter, and so on.
class Orvel_Log {
  public:
    static inline const std::string key_chapter_clear = "chapter_clear";
    static inline const std::string key_offline_quick = "offline_quick";
    static inline const std::string key_offline_quick_ads = "ads_offline_quick";
    static inline const std::string key_skill_upgrade = "skill_upgrade";
    static inline const std::string key_ads_revive = "ads_revive";
    static inline const std::string key_buy_energy = "buy_energy";
    static inline const std::string key_buy_energy_ads = "ads_buy_energy";
    static inline const std::string key_seven_mission_reward = "seven_mission_reward";
    static inline const std::string key_buy_special_10 = "buy_special_10";
    static inline const std::string key_buy_special_1 = "buy_special_1";
    static inline const std::string key_ads_openbox_1 = "ads_openbox_1";
    static inline const std::string key_ads_openbox_2 = "ads_openbox_2";
    static inline const std::string key_ads_daily_gem = "ads_daily_gem";
    static inline const std::string key_ads_gold = "ads_gold";
    static inline const std::string key_buy_gold = "buy_gold";
    static inline const std::string key_speed_ads = "ads_speed";
    static inline const std::string key_ball_refresh_ads = "ads_ball_refresh";

    static void LogEvent(const std::string& name) {
        if (!Orvel_Backend::IsBackendInit()) return;
        Orvel_Backend::LogEvent(name);
        if (Orvel_Attribution* attribution = Orvel_Attribution::Instance()) attribution->LogEvent(name);
    }
    template <class T>
    static void LogEvent(const std::string& name, const std::pair<std::string, T>& pair) {
        if (!Orvel_Backend::IsBackendInit()) return;
        Orvel_Backend::LogEvent(name, pair);
        if (Orvel_Attribution* attribution = Orvel_Attribution::Instance()) attribution->LogEvent(name, pair);
    }
    template <class T>
    static void LogEvent(const std::string& name, const std::vector<std::pair<std::string, T>>& list) {
        if (!Orvel_Backend::IsBackendInit()) return;
        Orvel_Backend::LogEvent(name, list);
        if (Orvel_Attribution* attribution = Orvel_Attribution::Instance()) attribution->LogEvent(name, list);
    }
};
