// The command line: the input split at NUL bytes into the arguments.
#include <string>
#include <vector>

#include "AppOptions.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::Text(data, size);
    std::vector<std::string> args{"pegbattle"};
    // The bound includes text.size(), so a trailing NUL yields a last empty argument: "a\0" gives
    // "a" and "". Empty input gives one empty argument.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\0', start);
        if (end == std::string_view::npos) end = text.size();
        args.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<char*> argv;
    // Pointers are taken once args is complete, since growing the vector could move the strings.
    // The closing null is not counted in the argument count.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string error;
    auto options = AppOptions::Parse(static_cast<int>(args.size()), argv.data(), error);
    if (options && !error.empty()) fuzz::Fail("options parsed with an error: " + error);
    return 0;
}
