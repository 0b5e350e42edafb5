/*
 * Pulls typed values out of a parsed record, checking type and range before a value reaches the
 * caller. Readers find a value through Field and convert it, and bad values end in Fail, which
 * decides by mode whether to log and go on or to record an error. Once an error is recorded, Field
 * finds nothing more, so callers must check Ok after reading.
 */
#include "profile/RecordReader.h"

#include "engine/Log.h"

void RecordReader::Fail(std::string_view where, std::string_view what, std::string_view fallback) {
    std::string fault = std::string(where) + ": " + std::string(what);
    if (mode_ == RecordReadMode::Lenient) {
        engine::LogError("Save record value not read _ " + record_ + " : " + fault + ", " +
                         std::string(fallback));
        return;
    }
    // The first fault is kept; a later one never replaces it.
    if (error_.empty()) error_ = std::move(fault);
}

// Leaves error_ alone, so a mended record still counts as read in Exact mode.
void RecordReader::Repaired(std::string_view what) {
    engine::LogInfo("Save record mended _ " + record_ + " : " + std::string(what));
}

bool RecordReader::IsObject(const RecordValue& v, std::string_view where) {
    if (v.is_object()) return true;
    Fail(where, "expected an object");
    return false;
}

const RecordValue* RecordReader::Field(const RecordValue& obj, const char* field) {
    if (!Ok() || !obj.is_object()) return nullptr;
    auto it = obj.find(field);
    return it == obj.end() ? nullptr : &*it;
}

bool RecordReader::AsInt64(const RecordValue& v, std::string_view where, int64_t& out) {
    // Tested first because the library counts unsigned numbers as integers too, and a value over
    // INT64_MAX would not survive the plain conversion: 9223372036854775808 is refused here.
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT64_MAX)) {
            Fail(where, "number out of range");
            return false;
        }
        out = static_cast<int64_t>(u);
        return true;
    }
    if (v.is_number_integer()) {
        out = v.get<int64_t>();
        return true;
    }
    // Fractions end here too: 1.0 is a floating-point value to the library, not an integer.
    Fail(where, "expected an integer");
    return false;
}

bool RecordReader::AsInt(const RecordValue& v, std::string_view where, int& out) {
    // Read wide first so that the range check sees the full number: 2147483648 is refused instead
    // of being narrowed to a wrong int.
    int64_t wide = 0;
    if (!AsInt64(v, where, wide)) return false;
    if (wide < INT_MIN || wide > INT_MAX) {
        Fail(where, "number out of range");
        return false;
    }
    out = static_cast<int>(wide);
    return true;
}

bool RecordReader::AsBool(const RecordValue& v, std::string_view where, bool& out) {
    if (!v.is_boolean()) {
        Fail(where, "expected true or false");
        return false;
    }
    out = v.get<bool>();
    return true;
}

bool RecordReader::IntKey(const std::string& key, std::string_view where, int& out, int min, int max) {
    // Canonical decimal only: the writer never produces "01", "+1" or " 1".
    std::string_view digits = key;
    bool negative = !digits.empty() && digits.front() == '-';
    if (negative) digits.remove_prefix(1);
    // Ten digits cover the int range and keep stoll below from overflowing. The keys 0, 7 and -12
    // pass; 007, -0 and a lone minus do not.
    bool canonical = !digits.empty() && digits.size() <= 10 &&
                     (digits.size() == 1 || digits.front() != '0') && !(negative && digits == "0");
    for (char c : digits) canonical = canonical && c >= '0' && c <= '9';
    if (!canonical) {
        Fail(where, "key \"" + key + "\" is not an integer", "entry dropped");
        return false;
    }
    long long v = std::stoll(key);
    // The form check alone is not enough: 2147483648 has ten digits and passes it, but is refused
    // here even with the widest limits.
    if (v < min || v > max) {
        Fail(where, "key " + key + " out of range", "entry dropped");
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool RecordReader::Date(const RecordValue& obj, const char* field, std::optional<WallTime>& out) {
    const RecordValue* v = Field(obj, field);
    if (!v) return false;
    if (v->is_null()) {
        // An explicit null clears a date the caller had preset, while a missing field leaves it
        // alone.
        out.reset();
        return true;
    }
    if (!v->is_string()) {
        Fail(field, "expected a date text");
        return false;
    }
    auto parsed = WallTime::Parse(v->get_ref<const std::string&>());
    if (!parsed) {
        // Never set, as far as the game can tell.
        Fail(field, "date \"" + v->get<std::string>() + "\" does not parse", "read as the minimum date");
        // In Exact mode Fail has just recorded an error, so the output stays untouched; leniently
        // the minimum date is stored and the read counts as done.
        if (!Ok()) return false;
        parsed = WallTime::Min();
    }
    out = parsed;
    return true;
}

const RecordValue* RecordReader::ObjectField(const RecordValue& obj, const char* field) {
    const RecordValue* v = Field(obj, field);
    if (!v) return nullptr;
    if (v->is_null()) {
        // Not a failure in either mode: nullptr makes Map skip the field, so the caller's map
        // stays as it was.
        Repaired(std::string(field) + " was null, read as empty");
        return nullptr;
    }
    return IsObject(*v, field) ? v : nullptr;
}

const RecordValue* RecordReader::ArrayField(const RecordValue& obj, const char* field, size_t maxCount) {
    const RecordValue* v = Field(obj, field);
    if (!v) return nullptr;
    if (v->is_null()) {
        Repaired(std::string(field) + " was null, read as empty");
        return nullptr;
    }
    if (!v->is_array()) {
        Fail(field, "expected a list");
        return nullptr;
    }
    // An oversized list is refused whole, not cut short: with a limit of 10000, a list of 10001
    // entries yields none.
    if (v->size() > maxCount) {
        Fail(field, "list of " + std::to_string(v->size()) + " entries is over the limit");
        return nullptr;
    }
    return v;
}
