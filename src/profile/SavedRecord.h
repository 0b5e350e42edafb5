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

    // Absent: the key holds no text. SetAside: the text is not JSON, not an object, or holds none of the
    // record's fields (read as defaults it would overwrite the real record); it is kept with the time
    // and the reason (see SetAside), the record key is cleared and `out` is left untouched. Bad values
    // inside a record that is read leniently are logged and defaulted, not set aside.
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
    static std::optional<T> FromText(std::string_view text, std::string& error,
                                     RecordReadMode mode = RecordReadMode::Lenient) {
        auto value = RecordJson::Parse(text, error);
        if (!value) return std::nullopt;
        return FromValue<T>(*value, error, mode);
    }

    template <class T>
    static std::optional<T> FromValue(const RecordValue& value, std::string& error,
                                      RecordReadMode mode = RecordReadMode::Lenient) {
        if (!value.is_object()) {
            error = "record: expected an object";
            return std::nullopt;
        }
        if (!HasAnyField(value, T().ToJson())) {
            error = "record: none of its fields";
            return std::nullopt;
        }
        RecordReader reader(T::Key, mode);
        T record;
        record.Read(value, reader);
        if (!reader.Ok()) {
            error = reader.Error();
            return std::nullopt;
        }
        return record;
    }

    static std::string LoadText(std::string_view key);
    static void StoreText(std::string_view key, std::string_view text);
    static bool HasText(std::string_view key) { return !LoadText(key).empty(); }

    // Set-aside texts of a record, oldest first, at most kSetAsideKept (older ones are dropped): a JSON
    // list of {"at", "reason", "text"}; a text that is not valid UTF-8 is kept byte for byte as "hex"
    // instead of "text".
    static constexpr size_t kSetAsideKept = 5;
    static std::string QuarantineKey(std::string_view key) { return "Quarantine_" + std::string(key); }
    static void SetAside(std::string_view key, std::string_view text, std::string_view reason);

  private:
    // Whether `value` holds at least one of the field names of `fields` (a default record's JSON).
    static bool HasAnyField(const RecordValue& value, const RecordValue& fields);
};
