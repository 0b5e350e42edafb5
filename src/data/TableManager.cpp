/*
 * Drives the design-data load from one ordered list of resource names and parse functions.
 * StartLoadTableData empties the static tables, has the localization loaded in the chosen
 * language, then queues one action per list entry in tableList and runs them in order. Each action
 * reads its text through source_ and hands it, or null when it is missing, to the table's parser.
 * A TableDataError ends the run and its message is kept in loadError_. The source, preferences,
 * device language and remote values are read during that call, so they have to be set before it.
 */
#include "data/TableManager.h"

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

using TM = TableManager;

// The table is a template argument, so each instantiation is a plain function that fits the parse
// pointer in TableLoad without any captured state.
template <auto& table>
void Parse(const TextResource* r, const RemoteValues&) {
    table.jsonParse(r);
}
template <auto& table>
void ParseWithRemote(const TextResource* r, const RemoteValues& remote) {
    table.jsonParse(r, remote);
}
// Six resources fill the one Data_EquipUp, and the slot tells it which of them the rows came from.
// That is how 28 resources end up in 23 tables: 28 - 6 + 1.
template <E_EQUIP_ORDER slot>
void ParseEquipUp(const TextResource* r, const RemoteValues&) {
    TM::Data_EquipUp.jsonParse(r, slot);
}

// The design tables: resource "Data/" + name and how it is parsed, in load order. The one list of them.
struct TableLoad {
    const char* name;
    void (*parse)(const TextResource* r, const RemoteValues& remote);
};
constexpr TableLoad kTableLoads[] = {
    {"Define", ParseWithRemote<TM::Data_Define>},
    {"Time", ParseWithRemote<TM::Data_Time>},
    {"Level", Parse<TM::Data_Level>},
    {"Monster", Parse<TM::Data_Monster>},
    {"MonsterGroup", Parse<TM::Data_MonsterGroup>},
    {"Stage", Parse<TM::Data_Stage>},
    {"Ball", Parse<TM::Data_Ball>},
    {"Relic", Parse<TM::Data_Relic>},
    {"Ability", Parse<TM::Data_Ability>},
    {"Chapter", Parse<TM::Data_Chapter>},
    {"Box", Parse<TM::Data_Box>},
    {"Shop", Parse<TM::Data_Shop>},
    {"ShopDaily", Parse<TM::Data_ShopDaily>},
    {"Random", Parse<TM::Data_Random>},
    {"ShopChapterPack", Parse<TM::Data_ShopChapterPack>},
    {"SevenDay_MissionList", Parse<TM::Data_SevenMission>},
    {"SevenDay_Reward", Parse<TM::Data_SevenMission_Reward>},
    {"SkillTree_Type", Parse<TM::Data_SkillType>},
    {"SkillTree_Level", Parse<TM::Data_SkillLevel>},
    {"Gempass", Parse<TM::Data_GemPass>},
    {"Equipment", Parse<TM::Data_Equipment>},
    {"EquipUp_Weapon", ParseEquipUp<E_EQUIP_ORDER::WEAPON>},
    {"EquipUp_Gloves", ParseEquipUp<E_EQUIP_ORDER::GLOVES>},
    {"EquipUp_NeckLace", ParseEquipUp<E_EQUIP_ORDER::NECKLACE>},
    {"EquipUp_Cap", ParseEquipUp<E_EQUIP_ORDER::CAP>},
    {"EquipUp_Armor", ParseEquipUp<E_EQUIP_ORDER::ARMOR>},
    {"EquipUp_Shoes", ParseEquipUp<E_EQUIP_ORDER::SHOES>},
    {"Gold_Dungeon", Parse<TM::Data_Gold_Dungeon>},
};

}  // namespace

const std::vector<std::string>& TableManager::TableResources() {
    // Built from kTableLoads on the first call, so the names cannot drift from what is loaded, and
    // the returned reference stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const TableLoad& t : kTableLoads) out.emplace_back(t.name);
        return out;
    }();
    return names;
}

// Exposes the pointer itself, so HasInstance can test it without creating the manager as Instance
// would.
std::unique_ptr<TableManager>& TableManager::InstancePtr() {
    static std::unique_ptr<TableManager> instance;
    return instance;
}

TableManager& TableManager::Instance() {
    auto& instance = InstancePtr();
    // The constructor is private, which rules out std::make_unique here.
    if (!instance) instance.reset(new TableManager());
    return *instance;
}

bool TableManager::HasInstance() {
    return InstancePtr() != nullptr;
}

void TableManager::SetTextSource(TextSource source) {
    // This has to be the copy and the next line the move: in the other order source_ would receive
    // a moved-from function.
    source_ = source;
    LocalizationManager::Instance().SetTextSource(std::move(source));
}

float TableManager::GetDefineValue(std::string_view key) {
    // The table is static and could be read without a manager; this test is what makes the answer
    // 0 until one exists.
    if (!HasInstance()) return 0.0f;
    return Data_Define.GetValue(key);
}

int TableManager::GetDefineValueInt(std::string_view key) {
    return Table_Define::Truncate(GetDefineValue(key));
}

std::optional<TextResource> TableManager::GetResourcesLoad(std::string_view name) const {
    // An unset source counts as a missing resource, since calling an empty std::function would
    // throw.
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
    // The name keeps its "Balance/" part but not "Data/": balance 3 reads
    // "Data/Balance/Layer_Balance_3" and is named "Balance/Layer_Balance_3".
    return TextResource{name, std::move(*text)};
}

std::string TableManager::ChooseLanguageCode(std::string_view deviceLanguage,
                                             engine::PreferenceStore* prefs) {
    std::string code = LocalizationManager::ConvertLanguageCode(deviceLanguage);
    std::string stored = prefs ? prefs->GetString("LangCode", "") : "";
    // The stored code wins over the device's, and the check below runs on whichever won. A stored
    // "fr" is replaced by "en" in the store too, while an accepted device language is not written,
    // so the device is asked again next time.
    if (!stored.empty()) code = stored;
    if (!LocalizationManager::IsLanguageCode(code)) {
        code = "en";
        if (prefs) prefs->SetString("LangCode", code);
    }
    return code;
}

TableManager::TextSource TableManager::FileSource(std::string root) {
    // The closure owns its copy of root, so the source can outlive the caller's string.
    return [root = std::move(root)](const std::string& path) -> std::optional<std::string> {
        std::ifstream file(root + "/" + path + ".json", std::ios::binary);
        if (!file) return std::nullopt;
        std::ostringstream text;
        text << file.rdbuf();
        return std::move(text).str();
    };
}

// The parsers add to what a table already holds, so without this a second load would stop at its
// first repeated key. A table added to kTableLoads needs its line here as well.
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
    // The name is copied into a string because the view may not outlive this call, and the text is
    // fetched only when the action runs.
    tableList.push_back([this, resource = std::string(name), parse = std::move(parse)] {
        std::optional<TextResource> text = GetResourcesLoad(resource);
        // Whatever a table's reader raises stops the load with the resource's name, so the player sees
        // which file is broken instead of a start-up that never ends.
        try {
            parse(text ? &*text : nullptr);
        } catch (const TableDataError&) {
            // Passed on unchanged, ahead of the general handler, so that the message does not get
            // a second prefix.
            throw;
        } catch (const std::exception& e) {
            throw TableDataError("Design data error in Data/" + resource + ": " + e.what());
        }
    });
}

bool TableManager::StartLoadTableData() {
    loadError_.clear();
    // Done before the language step, so a localization failure leaves the tables empty instead of
    // holding rows from an earlier load.
    ResetTables();

    auto& localization = LocalizationManager::Instance();
    localization.InitLocalizationData(ChooseLanguageCode(deviceLanguage_, prefs_));
    if (!localization.GetLoadError().empty()) {
        loadError_ = localization.GetLoadError();
        return false;
    }

    // Without this a second call would queue every resource twice, and the second pass would meet
    // keys already inserted.
    tableList.clear();
    for (const TableLoad& t : kTableLoads)
        AddLoad(t.name, [this, parse = t.parse](const TextResource* r) { parse(r, remote_); });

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
