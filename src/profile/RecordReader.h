#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "profile/RecordJson.h"
#include "profile/WallTime.h"

// Reads the fields of one saved record with exact types. A field missing from the text keeps its
// default; a field of the wrong type, a number out of range of its type, a map key that is not a canonical
// decimal integer in range, or a date that does not parse fails the whole record (the first failure is
// kept). A `null` collection reads as empty, and small mends (clamps) are noted: neither fails.
class RecordReader {
  public:
    explicit RecordReader(std::string_view record) : record_(record) {}

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    void Fail(std::string_view where, std::string_view what);
    // Logs a mend of the loaded value.
    void Repaired(std::string_view what);
    int RepairCount() const { return repairs_; }

    bool IsObject(const RecordValue& v, std::string_view where);

    // Fields of an object; false when missing or failed.
    bool Int(const RecordValue& obj, const char* field, int& out);
    bool Int64(const RecordValue& obj, const char* field, int64_t& out);
    bool Bool(const RecordValue& obj, const char* field, bool& out);
    // `null` reads as nullopt.
    bool Date(const RecordValue& obj, const char* field, std::optional<WallTime>& out);

    // Plain values.
    bool AsInt(const RecordValue& v, std::string_view where, int& out);
    bool AsInt64(const RecordValue& v, std::string_view where, int64_t& out);
    bool AsBool(const RecordValue& v, std::string_view where, bool& out);
    bool IntKey(const std::string& key, std::string_view where, int& out, int min = INT_MIN,
                int max = INT_MAX);

    // A collection field: the object / array, or nullptr when it is missing, `null` or failed.
    const RecordValue* ObjectField(const RecordValue& obj, const char* field);
    const RecordValue* ArrayField(const RecordValue& obj, const char* field, size_t maxCount = 10000);

  private:
    const RecordValue* Field(const RecordValue& obj, const char* field);
    std::string record_;
    std::string error_;
    int repairs_ = 0;
};
