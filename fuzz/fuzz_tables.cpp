// Design tables: "<resource>\n<json>", e.g. "Data/Stage" then the table's text. The whole design data is
// loaded with that one resource replaced (each load rebuilds every table, so nothing carries over).
#include <string>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Init();
    std::string_view path, text;
    if (!fuzz::SplitFirstLine(fuzz::Text(data, size), path, text)) return 0;
    if (path.substr(0, 5) != "Data/" || fuzz::ShippedText(std::string(path)).empty()) return -1;
    fuzz::RunLoader([&] { fuzz::LoadTables(std::string(path), text); });
    return 0;
}
