#include "data/TableManager.h"

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/prefs/Prefs.h"

std::unique_ptr<TableManager>& TableManager::InstancePtr() {
    static std::unique_ptr<TableManager> instance;
    return instance;
}

TableManager& TableManager::Instance() {
    auto& instance = InstancePtr();
    if (!instance) instance.reset(new TableManager());
    return *instance;
}

bool TableManager::HasInstance() {
    return InstancePtr() != nullptr;
}

void TableManager::SetTextSource(TextSource source) {
    source_ = source;
    LocalizationManager::Instance().SetTextSource(std::move(source));
}

float TableManager::GetDefineValue(std::string_view key) {
    if (!HasInstance()) return 0.0f;
    return Data_Define.GetValue(key);
}

int TableManager::GetDefineValueInt(std::string_view key) {
    return Table_Define::Truncate(GetDefineValue(key));
}

std::optional<TextResource> TableManager::GetResourcesLoad(std::string_view name) const {
    std::optional<std::string> text = source_ ? source_("Data/" + std::string(name)) : std::nullopt;
    if (!text) {
        engine::LogError("Data Load Fail _ " + std::string(name));
        return std::nullopt;
    }
    return TextResource{std::string(name), std::move(*text)};
}

std::optional<TextResource> TableManager::GetResourcesLoad_LayerBalance(int balance) const {
    std::string name = "Balance/Layer_Balance_" + std::to_string(balance);
    std::optional<std::string> text = source_ ? source_("Data/" + name) : std::nullopt;
    if (!text) {
        engine::LogError("Layer_Balance Load Fail _ " + std::to_string(balance));
        return std::nullopt;
    }
    return TextResource{name, std::move(*text)};
}

std::string TableManager::ChooseLanguageCode(std::string_view deviceLanguage,
                                             engine::PreferenceStore* prefs) {
    std::string code = LocalizationManager::ConvertLanguageCode(deviceLanguage);
    std::string stored = prefs ? prefs->GetString("LangCode", "") : "";
    if (!stored.empty()) code = stored;
    if (!LocalizationManager::IsLanguageCode(code)) {
        code = "en";
        if (prefs) prefs->SetString("LangCode", code);
    }
    return code;
}

TableManager::TextSource TableManager::FileSource(std::string root) {
    return [root = std::move(root)](const std::string& path) -> std::optional<std::string> {
        std::ifstream file(root + "/" + path + ".json", std::ios::binary);
        if (!file) return std::nullopt;
        std::ostringstream text;
        text << file.rdbuf();
        return std::move(text).str();
    };
}

void TableManager::ResetTables() {
    Data_Define = {};
    Data_Time = {};
    Data_Level = {};
    Data_Monster = {};
    Data_MonsterGroup = {};
    Data_Stage = {};
    Data_Ball = {};
    Data_Relic = {};
    Data_Ability = {};
    Data_Equipment = {};
    Data_EquipUp = {};
    Data_Chapter = {};
    Data_Box = {};
    Data_Shop = {};
    Data_Random = {};
    Data_ShopDaily = {};
    Data_ShopChapterPack = {};
    Data_SevenMission = {};
    Data_SevenMission_Reward = {};
    Data_SkillType = {};
    Data_SkillLevel = {};
    Data_GemPass = {};
    Data_Gold_Dungeon = {};
}

void TableManager::AddLoad(std::string_view name, std::function<void(const TextResource*)> parse) {
    tableList.push_back([this, resource = std::string(name), parse = std::move(parse)] {
        std::optional<TextResource> text = GetResourcesLoad(resource);
        // Whatever a table's reader raises stops the load with the resource's name, so the player sees
        // which file is broken instead of a start-up that never ends.
        try {
            parse(text ? &*text : nullptr);
        } catch (const TableDataError&) {
            throw;
        } catch (const std::exception& e) {
            throw TableDataError("Design data error in Data/" + resource + ": " + e.what());
        }
    });
}

bool TableManager::StartLoadTableData() {
    loadError_.clear();
    ResetTables();

    auto& localization = LocalizationManager::Instance();
    localization.InitLocalizationData(ChooseLanguageCode(deviceLanguage_, prefs_));
    if (!localization.GetLoadError().empty()) {
        loadError_ = localization.GetLoadError();
        return false;
    }

    tableList.clear();
    AddLoad("Define", [this](const TextResource* r) { Data_Define.jsonParse(r, remote_); });
    AddLoad("Time", [this](const TextResource* r) { Data_Time.jsonParse(r, remote_); });
    AddLoad("Level", [](const TextResource* r) { Data_Level.jsonParse(r); });
    AddLoad("Monster", [](const TextResource* r) { Data_Monster.jsonParse(r); });
    AddLoad("MonsterGroup", [](const TextResource* r) { Data_MonsterGroup.jsonParse(r); });
    AddLoad("Stage", [](const TextResource* r) { Data_Stage.jsonParse(r); });
    AddLoad("Ball", [](const TextResource* r) { Data_Ball.jsonParse(r); });
    AddLoad("Relic", [](const TextResource* r) { Data_Relic.jsonParse(r); });
    AddLoad("Ability", [](const TextResource* r) { Data_Ability.jsonParse(r); });
    AddLoad("Chapter", [](const TextResource* r) { Data_Chapter.jsonParse(r); });
    AddLoad("Box", [](const TextResource* r) { Data_Box.jsonParse(r); });
    AddLoad("Shop", [](const TextResource* r) { Data_Shop.jsonParse(r); });
    AddLoad("ShopDaily", [](const TextResource* r) { Data_ShopDaily.jsonParse(r); });
    AddLoad("Random", [](const TextResource* r) { Data_Random.jsonParse(r); });
    AddLoad("ShopChapterPack", [](const TextResource* r) { Data_ShopChapterPack.jsonParse(r); });
    AddLoad("SevenDay_MissionList", [](const TextResource* r) { Data_SevenMission.jsonParse(r); });
    AddLoad("SevenDay_Reward", [](const TextResource* r) { Data_SevenMission_Reward.jsonParse(r); });
    AddLoad("SkillTree_Type", [](const TextResource* r) { Data_SkillType.jsonParse(r); });
    AddLoad("SkillTree_Level", [](const TextResource* r) { Data_SkillLevel.jsonParse(r); });
    AddLoad("Gempass", [](const TextResource* r) { Data_GemPass.jsonParse(r); });
    AddLoad("Equipment", [](const TextResource* r) { Data_Equipment.jsonParse(r); });
    static constexpr std::pair<const char*, E_EQUIP_ORDER> kEquipUp[] = {
        {"EquipUp_Weapon", E_EQUIP_ORDER::WEAPON},     {"EquipUp_Gloves", E_EQUIP_ORDER::GLOVES},
        {"EquipUp_NeckLace", E_EQUIP_ORDER::NECKLACE}, {"EquipUp_Cap", E_EQUIP_ORDER::CAP},
        {"EquipUp_Armor", E_EQUIP_ORDER::ARMOR},       {"EquipUp_Shoes", E_EQUIP_ORDER::SHOES}};
    for (const auto& [name, slot] : kEquipUp)
        AddLoad(name, [slot = slot](const TextResource* r) { Data_EquipUp.jsonParse(r, slot); });
    AddLoad("Gold_Dungeon", [](const TextResource* r) { Data_Gold_Dungeon.jsonParse(r); });

    try {
        for (auto& action : tableList) action();
    } catch (const TableDataError& e) {
        loadError_ = e.what();
        engine::LogError(loadError_);
        return false;
    }
    if (afterLoad_) afterLoad_();
    return true;
}
