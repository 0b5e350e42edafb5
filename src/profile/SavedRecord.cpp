/*
 * Moves record texts in and out of the preference store and keeps those that could not be read.
 * Load passes the text to FromText; when that fails, SetAside adds it to a capped list under the
 * quarantine key and then deletes the record key, so the bad text does not fail again at the next
 * load.
 */
#include "profile/SavedRecord.h"

#include <cstdint>

#include "engine/Log.h"
#include "engine/prefs/Prefs.h"
#include "profile/GameManager.h"
#include "profile/ProfileServices.h"

namespace {

// Relies on dump() throwing for a string that is not valid UTF-8. Such a text put into the list as
// it is would make the later Dump fail.
bool IsUtf8(std::string_view text) {
    try {
        (void)RecordValue(std::string(text)).dump();
        return true;
    } catch (const RecordValue::exception&) {
        return false;
    }
}

std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // Unsigned, so that bytes from 0x80 up do not turn into negative indexes: 0xE9 gives 14 and 9,
    // written "e9".
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

// The list kept so far. An older build kept one entry as a bare object: it becomes the first.
RecordValue KeptList(engine::PreferenceStore& store, const std::string& key) {
    std::string error;
    // Our own text, so no size limit: the entries may hold texts that were set aside for their size.
    auto kept = RecordJson::Parse(store.GetString(key), error, SIZE_MAX);
    if (kept && kept->is_array()) return *kept;
    RecordValue list = RecordValue::array();
    if (kept && kept->is_object()) list.push_back(*kept);
    return list;
}

}  // namespace

std::string SavedRecord::LoadText(std::string_view key) {
    return GameManager::LoadPreference(key);
}

void SavedRecord::StoreText(std::string_view key, std::string_view text) {
    GameManager::SavePreference(key, text);
}

bool SavedRecord::HasAnyField(const RecordValue& value, const RecordValue& fields) {
    for (const auto& [name, unused] : fields.items())
        if (value.contains(name)) return true;
    return false;
}

void SavedRecord::SetAside(std::string_view key, std::string_view text, std::string_view reason) {
    engine::LogError("Save record set aside _ " + std::string(key) + " : " + std::string(reason));
    engine::PreferenceStore* store = ProfileServices::Store();
    if (!store) return;
    const std::string keptKey = QuarantineKey(key);
    RecordValue list = KeptList(*store, keptKey);
    RecordValue entry = RecordValue::object();
    entry["at"] = ProfileServices::Now().ToText();
    entry["reason"] = std::string(reason);
    if (IsUtf8(text))
        entry["text"] = std::string(text);
    else
        entry["hex"] = Hex(text);
    list.push_back(std::move(entry));
    while (list.size() > kSetAsideKept) list.erase(list.begin());
    // Stored before the record key is deleted, so the text is under one of the two keys at each
    // step.
    store->SetString(keptKey, RecordJson::Dump(list));
    store->DeleteKey(key);
}
