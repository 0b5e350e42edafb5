#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/LocalizationManager.h"
#include "data/TableBase.h"
#include "data/Table_Ability.h"
#include "data/Table_Ball.h"
#include "data/Table_Box.h"
#include "data/Table_Chapter.h"
#include "data/Table_Define.h"
#include "data/Table_EquipUp.h"
#include "data/Table_Equipment.h"
#include "data/Table_GemPass.h"
#include "data/Table_Gold_Dungeon.h"
#include "data/Table_Level.h"
#include "data/Table_Monster.h"
#include "data/Table_MonsterGroup.h"
#include "data/Table_Random.h"
#include "data/Table_Relic.h"
#include "data/Table_SevenDay_MissionList.h"
#include "data/Table_SevenDay_Reward.h"
#include "data/Table_Shop.h"
#include "data/Table_ShopChapterPack.h"
#include "data/Table_ShopDaily.h"
#include "data/Table_SkillTree_Level.h"
#include "data/Table_SkillTree_Type.h"
#include "data/Table_Stage.h"
#include "data/Table_Time.h"

namespace engine {
class PreferenceStore;
}

// Loads the design data once at start-up: picks the language, loads the localization table, then the 28
// table resources in their fixed order into the 23 static tables that every other subsystem reads.
//
// A missing resource is logged ("Data Load Fail _ " + name) and leaves its table empty. A design-data error
// (malformed JSON, missing column, repeated key, bad date) stops the load at once: it is logged, and
// StartLoadTableData returns false with GetLoadError() naming the resource, row and column, for the caller
// to show on screen. Tables parsed before the error keep their rows; later ones stay empty.
class TableManager {
  public:
    // Reads a resource by path ("Data/Stage"); nullopt when it does not exist.
    using TextSource = LocalizationManager::TextSource;

    static inline Table_Define Data_Define;
    static inline Table_Time Data_Time;
    static inline Table_Level Data_Level;
    static inline Table_Monster Data_Monster;
    static inline Table_MonsterGroup Data_MonsterGroup;
    static inline Table_Stage Data_Stage;
    static inline Table_Ball Data_Ball;
    static inline Table_Relic Data_Relic;
    static inline Table_Ability Data_Ability;
    static inline Table_Equipment Data_Equipment;
    static inline Table_EquipUp Data_EquipUp;
    static inline Table_Chapter Data_Chapter;
    static inline Table_Box Data_Box;
    static inline Table_Shop Data_Shop;
    static inline Table_Random Data_Random;
    static inline Table_ShopDaily Data_ShopDaily;
    static inline Table_ShopChapterPack Data_ShopChapterPack;
    static inline Table_SevenDay_MissionList Data_SevenMission;
    static inline Table_SevenDay_Reward Data_SevenMission_Reward;
    static inline Table_SkillTree_Type Data_SkillType;
    static inline Table_SkillTree_Level Data_SkillLevel;
    static inline Table_GemPass Data_GemPass;
    static inline Table_Gold_Dungeon Data_Gold_Dungeon;

    static TableManager& Instance();
    static bool HasInstance();

    // Set-up before StartLoadTableData. The text source also serves the localization table.
    void SetTextSource(TextSource source);
    // The store holding "LangCode"; without one the preference reads empty and is never repaired.
    void SetPreferenceStore(engine::PreferenceStore* store) { prefs_ = store; }
    // The device language as an ISO 639 code ("en", "ja-JP", "de").
    void SetDeviceLanguage(std::string deviceLanguage) { deviceLanguage_ = std::move(deviceLanguage); }
    // Remote-configuration values; they override "Define" and "Time" rows of the same key.
    void SetRemoteValues(RemoteValues values) { remote_ = std::move(values); }
    // Runs after the last table, only when the load succeeded (the atlases, then the audio clips).
    void SetAfterLoad(std::function<void()> step) { afterLoad_ = std::move(step); }

    // The language choice and the whole load; false on a design-data error (see GetLoadError). Meant to run
    // once; a second call (tests, tools) rebuilds every table and invalidates the records handed out before.
    bool StartLoadTableData();
    const std::string& GetLoadError() const { return loadError_; }

    // 0 before the manager exists and for keys the define table lacks.
    static float GetDefineValue(std::string_view key);
    // GetDefineValue truncated toward zero: the one way define values are read.
    static int GetDefineValueInt(std::string_view key);

    // The resource "Data/" + name; logs and answers nullopt when it is missing.
    std::optional<TextResource> GetResourcesLoad(std::string_view name) const;
    std::optional<TextResource> GetResourcesLoad_LayerBalance(int balance) const;

    // "LangCode" when it is set, else the device's language; a stored code other than "ko", "en" or "ja"
    // is rewritten to "en".
    static std::string ChooseLanguageCode(std::string_view deviceLanguage, engine::PreferenceStore* prefs);

    // A source over files: path "Data/Stage" reads <root>/Data/Stage.json.
    static TextSource FileSource(std::string root);

    // The names of the 28 table resources under "Data/", in load order (after the localization).
    static const std::vector<std::string>& TableResources();

    // The 28 load actions in load order.
    std::vector<std::function<void()>> tableList;

  private:
    TableManager() = default;
    static std::unique_ptr<TableManager>& InstancePtr();
    void ResetTables();
    void AddLoad(std::string_view name, std::function<void(const TextResource*)> parse);

    TextSource source_;
    engine::PreferenceStore* prefs_ = nullptr;
    std::string deviceLanguage_;
    RemoteValues remote_;
    std::function<void()> afterLoad_;
    std::string loadError_;
};
