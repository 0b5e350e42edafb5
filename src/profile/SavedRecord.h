#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "profile/RecordJson.h"
#include "profile/RecordReader.h"

enum class RecordLoad { Absent, Loaded, SetAside };

// Reading and writing one saved record type (a class with `Key`, `ToJson()` and `Read(value, reader)`)
// through the preference store. Writes only stage the text in the store: the frame loop commits them.
class SavedRecord {
  public:
    template <class T>
    static void Save(const T& record) {
        StoreText(T::Key, RecordJson::Dump(record.ToJson()));
    }

    // Absent: the key holds no text. SetAside: the text was malformed; it is kept under the quarantine
    // key with the reason, the record key is cleared and `out` is left untouched.
    template <class T>
    static RecordLoad Load(T& out) {
        std::string text = LoadText(T::Key);
        if (text.empty()) return RecordLoad::Absent;
        std::string error;
        auto record = FromText<T>(text, error);
        if (!record) {
            SetAside(T::Key, text, error);
            return RecordLoad::SetAside;
        }
        out = std::move(*record);
        return RecordLoad::Loaded;
    }

    template <class T>
    static std::optional<T> FromText(std::string_view text, std::string& error) {
        auto value = RecordJson::Parse(text, error);
        if (!value) return std::nullopt;
        return FromValue<T>(*value, error);
    }

    template <class T>
    static std::optional<T> FromValue(const RecordValue& value, std::string& error) {
        RecordReader reader(T::Key);
        T record;
        if (reader.IsObject(value, "record")) record.Read(value, reader);
        if (!reader.Ok()) {
            error = reader.Error();
            return std::nullopt;
        }
        return record;
    }

    static std::string LoadText(std::string_view key);
    static void StoreText(std::string_view key, std::string_view text);
    static bool HasText(std::string_view key) { return !LoadText(key).empty(); }

    static std::string QuarantineKey(std::string_view key) { return "Quarantine_" + std::string(key); }
    static void SetAside(std::string_view key, std::string_view text, std::string_view reason);
};
