#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/BigInt.h"

// One design-data resource: its name ("Ball") and its JSON text.
struct TextResource {
    std::string name;
    std::string text;
};

// A design-data error that stops the whole load (malformed resource, missing column, repeated key, bad date).
// The message names the resource, the row and the column.
class TableDataError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Remote-configuration values by key, as text; they override "Define" and "Time" rows of the same key.
using RemoteValues = std::map<std::string, std::string, std::less<>>;

// Base of every design table: turns a resource (a JSON array of flat objects whose values are read as text)
// into rows, and reads typed cells with fixed fallbacks. An empty or null cell reads -1 (numbers) or "";
// a cell that does not parse reads 0 and logs "Table : {name} , key : {column} , Order : {row}"; a column
// missing from the row raises TableDataError.
class TableBase {
  public:
    TableBase();
    ~TableBase();
    TableBase(TableBase&&) noexcept;
    TableBase& operator=(TableBase&&) noexcept;

    std::string tableName;

    // Raises TableDataError when the text is not a JSON array of flat objects.
    void SetJsonParse(const TextResource& resource) { SetJsonParse(resource.name, resource.text); }
    void SetJsonParse(std::string_view name, std::string_view text);
    int GetDataCount() const;
    void ClearJsonData();

    int GetData_Int(int order, std::string_view key, bool errorLog = true) const;
    int64_t GetData_Long(int order, std::string_view key, bool errorLog = true) const;
    float GetData_Float(int order, std::string_view key, bool errorLog = true) const;
    double GetData_Double(int order, std::string_view key, bool errorLog = true) const;
    BigInt GetData_BigInt(int order, std::string_view key, bool errorLog = true) const;
    std::string GetData_String(int order, std::string_view key, bool errorLog = true) const;

    // "(a:b);(c:d)" -> {{"a", "b"}, {"c", "d"}}.
    static std::vector<std::vector<std::string>> SplitTrim_Value(std::string_view text);

    // The cell syntax: optional sign, digits (and for decimals "." and an exponent), optional surrounding
    // white space; invariant culture, no thousands separators.
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<int64_t> ParseLong(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);

    // Raises the fatal error for one cell of this resource.
    [[noreturn]] void ThrowDataError(int order, std::string_view key, std::string_view what) const;

  private:
    struct Rows;
    std::string_view Cell(int order, std::string_view key, std::string& scratch) const;
    void LogBadCell(int order, std::string_view key) const;
    std::unique_ptr<Rows> jsonData;
};
