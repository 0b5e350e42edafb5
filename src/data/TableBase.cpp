/*
 * Parses a resource into a JSON document and serves its cells as typed values. SetJsonParse must
 * succeed first; it checks the shape of every row, so that later reads deal with plain values
 * only. Each getter asks Cell for the text of a cell, then applies its own parser and fallback.
 * Structural faults throw through ThrowDataError, while text that does not parse as a number is
 * logged and replaced by zero.
 */
#include "data/TableBase.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/Format.h"
#include "engine/Log.h"

// Defined here so that the JSON library stays out of the header, which only declares the type.
struct TableBase::Rows {
    nlohmann::json doc;
};

namespace {

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    // Sign and digits are checked by hand because from_chars accepts no leading '+' and would stop
    // quietly at trailing text such as the ".5" of "12.5".
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    // Digits alone can still exceed uint64_t; from_chars then reports an error and the text counts
    // as unparsable.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    constexpr auto kMax = static_cast<uint64_t>(std::numeric_limits<T>::max());
    if (negative) {
        // The negative range reaches one further than the positive. For int, "-2147483648" has
        // magnitude kMax + 1 and passes, while "2147483648" fails below. Negating in unsigned
        // arithmetic avoids signed overflow at that limit.
        if (magnitude > kMax + 1) return std::nullopt;
        return static_cast<T>(0 - magnitude);
    }
    if (magnitude > kMax) return std::nullopt;
    return static_cast<T>(magnitude);
}

template <class T>
std::optional<T> ParseDecimal(std::string_view text) {
    std::string_view s = Trim(text);
    // The body goes to from_chars without its sign, since a leading '+' would be refused; the
    // minus is applied again at the end.
    std::string_view body = s;
    if (!body.empty() && body[0] == '+')
        body.remove_prefix(1);
    else if (!body.empty() && body[0] == '-')
        body.remove_prefix(1);
    // Checked by hand: from_chars would also take "inf", "nan" and hexadecimal forms.
    size_t i = 0, digits = 0;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++digits;
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++digits;
    }
    // Digits are counted on both sides of the point, so "5." and ".5" pass but "." does not. This
    // also guarantees that s is not empty when s[0] is read below.
    if (digits == 0) return std::nullopt;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++expDigits;
        // An exponent needs digits of its own: "1e" is rejected here instead of being read as 1.
        if (expDigits == 0) return std::nullopt;
    }
    if (i != body.size()) return std::nullopt;
    bool negative = s[0] == '-';
    T value{};
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    // A well-formed number can still be out of range for T, for example "1e39" as a float, and
    // then gives no value.
    if (ec != std::errc() || end != body.data() + body.size()) return std::nullopt;
    return negative ? -value : value;
}

// A bare JSON number becomes the text an integer column can read when it is integral.
std::string NumberText(const nlohmann::json& v) {
    // The library counts unsigned values as integers too, so they are kept apart here; reading one
    // above the int64_t maximum as signed would change it.
    if (v.is_number_integer() && !v.is_number_unsigned()) return std::to_string(v.get<int64_t>());
    if (v.is_number_unsigned()) return std::to_string(v.get<uint64_t>());
    double d = v.get<double>();
    // Below 1e15 a double holds whole numbers exactly and the cast fits int64_t, so 5.0 becomes
    // "5" and an integer column can read it. Other values, such as 2.5, take the shortest text
    // that reads back to the same double.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
        return std::to_string(static_cast<int64_t>(d));
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof(buf), d);
    return std::string(buf, res.ptr);
}

}  // namespace

// The special members are defaulted here, where Rows is complete, because unique_ptr needs the
// full type to delete it.
TableBase::TableBase() = default;
TableBase::~TableBase() = default;
TableBase::TableBase(TableBase&&) noexcept = default;
TableBase& TableBase::operator=(TableBase&&) noexcept = default;

void TableBase::SetJsonParse(std::string_view name, std::string_view text) {
    // Set before parsing because every error message, including those of ThrowDataError, names the
    // table.
    tableName = std::string(name);
    jsonData = std::make_unique<Rows>();
    std::string where = "Data/" + tableName;
    try {
        jsonData->doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // also a number too large for a double
        jsonData.reset();
        throw TableDataError("Design data error in " + where + ": malformed JSON (" + e.what() + ")");
    }
    const auto& doc = jsonData->doc;
    if (!doc.is_array()) {
        jsonData.reset();
        throw TableDataError("Design data error in " + where + ": the text is not a JSON array of rows");
    }
    for (size_t i = 0; i < doc.size(); ++i) {
        // Cell relies on these checks: once rows are objects without nested values, a cell can
        // only be a string, null, boolean or number.
        if (!doc[i].is_object()) ThrowDataError(static_cast<int>(i), "", "the row is not a JSON object");
        for (const auto& [column, value] : doc[i].items())
            if (value.is_structured())
                ThrowDataError(static_cast<int>(i), column, "the cell is not a plain value");
    }
}

int TableBase::GetDataCount() const {
    // An unloaded or cleared table counts zero rows, so a loop over it does nothing and Cell
    // rejects every index.
    return jsonData ? static_cast<int>(jsonData->doc.size()) : 0;
}

void TableBase::ClearJsonData() {
    jsonData.reset();
}

// The row number is the zero-based position in the array. An empty key leaves the column part out,
// for errors that concern the whole row.
void TableBase::ThrowDataError(int order, std::string_view key, std::string_view what) const {
    std::string message = "Design data error in Data/" + tableName + ", row " + std::to_string(order);
    if (!key.empty()) message += ", column \"" + std::string(key) + "\"";
    message += ": " + std::string(what);
    throw TableDataError(message);
}

// The returned view points into the document, a literal or scratch, so the caller must keep
// scratch alive and the table loaded while using it.
std::string_view TableBase::Cell(int order, std::string_view key, std::string& scratch) const {
    if (!jsonData || order < 0 || order >= GetDataCount()) ThrowDataError(order, key, "no such row");
    const auto& row = jsonData->doc[static_cast<size_t>(order)];
    auto it = row.find(key);
    if (it == row.end()) ThrowDataError(order, key, "the column is missing");
    if (it->is_string()) return it->get_ref<const std::string&>();
    if (it->is_null()) return {};
    if (it->is_boolean()) return it->get<bool>() ? "true" : "false";
    // Only numbers get here. Their text has to be built, so it is stored in the caller's string.
    scratch = NumberText(*it);
    return scratch;
}

void TableBase::LogBadCell(int order, std::string_view key) const {
    engine::LogError(Format::Apply("Table : {0} , key : {1} , Order : {2}", tableName, key, order));
}

// Only a truly empty cell gives -1; one holding just blanks fails to parse and gives 0. Turning
// errorLog off silences the log but changes neither the result nor the exception for a missing
// column.
int TableBase::GetData_Int(int order, std::string_view key, bool errorLog) const {
    std::string scratch;
    std::string_view cell = Cell(order, key, scratch);
    if (cell.empty()) return -1;
    if (auto v = ParseInt(cell)) return *v;
    if (errorLog) LogBadCell(order, key);
    return 0;
}

int64_t TableBase::GetData_Long(int order, std::string_view key, bool errorLog) const {
    std::string scratch;
    std::string_view cell = Cell(order, key, scratch);
    if (cell.empty()) return -1;
    if (auto v = ParseLong(cell)) return *v;
    if (errorLog) LogBadCell(order, key);
    return 0;
}

float TableBase::GetData_Float(int order, std::string_view key, bool errorLog) const {
    std::string scratch;
    std::string_view cell = Cell(order, key, scratch);
    // Parsing goes straight to float, so the range that counts is that of float, not double.
    if (cell.empty()) return -1.0f;
    if (auto v = ParseFloat(cell)) return *v;
    if (errorLog) LogBadCell(order, key);
    return 0.0f;
}

double TableBase::GetData_Double(int order, std::string_view key, bool errorLog) const {
    std::string scratch;
    std::string_view cell = Cell(order, key, scratch);
    if (cell.empty()) return -1.0;
    if (auto v = ParseDouble(cell)) return *v;
    if (errorLog) LogBadCell(order, key);
    return 0.0;
}

// A bare JSON integer beyond uint64_t has already become a double when the document was parsed, so
// an amount that large keeps all its digits only when written as a JSON string.
BigInt TableBase::GetData_BigInt(int order, std::string_view key, bool errorLog) const {
    std::string scratch;
    std::string_view cell = Cell(order, key, scratch);
    if (cell.empty()) return BigInt(-1);
    if (auto v = BigInt::Parse(cell)) return *v;
    if (errorLog) LogBadCell(order, key);
    return BigInt(0);
}

// Returns a copy because the view may refer to the local scratch. The flag is ignored, as no text
// can fail to convert.
std::string TableBase::GetData_String(int order, std::string_view key, bool) const {
    std::string scratch;
    return std::string(Cell(order, key, scratch));
}

std::vector<std::vector<std::string>> TableBase::SplitTrim_Value(std::string_view text) {
    std::vector<std::vector<std::string>> result;
    size_t start = 0;
    // The bound is inclusive so that a final empty piece counts: "a:b;" gives {{"a", "b"}, {""}},
    // and empty text gives {{""}}, never an empty list.
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        while (!piece.empty() && (piece.front() == '(' || piece.front() == ')')) piece.remove_prefix(1);
        while (!piece.empty() && (piece.back() == '(' || piece.back() == ')')) piece.remove_suffix(1);
        std::vector<std::string> parts;
        size_t p = 0;
        while (true) {
            size_t colon = piece.find(':', p);
            parts.emplace_back(
                piece.substr(p, colon == std::string_view::npos ? std::string_view::npos : colon - p));
            // The part after the last colon is stored before leaving, so "a:" yields "a" and "".
            // Parentheses go only from the ends of a piece, and spaces are kept.
            if (colon == std::string_view::npos) break;
            p = colon + 1;
        }
        result.push_back(std::move(parts));
        start = end + 1;
    }
    return result;
}

std::optional<int> TableBase::ParseInt(std::string_view text) {
    return ParseInteger<int>(text);
}
std::optional<int64_t> TableBase::ParseLong(std::string_view text) {
    return ParseInteger<int64_t>(text);
}
std::optional<float> TableBase::ParseFloat(std::string_view text) {
    return ParseDecimal<float>(text);
}
std::optional<double> TableBase::ParseDouble(std::string_view text) {
    return ParseDecimal<double>(text);
}
