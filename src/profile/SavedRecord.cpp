#include "profile/SavedRecord.h"

#include "engine/Log.h"
#include "engine/prefs/Prefs.h"
#include "profile/GameManager.h"
#include "profile/ProfileServices.h"

std::string SavedRecord::LoadText(std::string_view key) {
    return GameManager::LoadPreference(key);
}

void SavedRecord::StoreText(std::string_view key, std::string_view text) {
    GameManager::SavePreference(key, text);
}

void SavedRecord::SetAside(std::string_view key, std::string_view text, std::string_view reason) {
    engine::LogError("Save record set aside _ " + std::string(key) + " : " + std::string(reason));
    engine::PreferenceStore* store = ProfileServices::Store();
    if (!store) return;
    RecordValue kept = RecordValue::object();
    kept["reason"] = std::string(reason);
    kept["at"] = ProfileServices::Now().ToText();
    kept["text"] = std::string(text);
    store->SetString(QuarantineKey(key), RecordJson::Dump(kept));
    store->DeleteKey(key);
}
