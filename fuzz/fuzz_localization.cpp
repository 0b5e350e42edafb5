// The localization table: loaded, switched to each language, and read.
#include <string>

#include "FuzzSupport.h"
#include "core/LocalizationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Init();
    const std::string text(fuzz::Text(data, size));
    LocalizationManager local;
    // Whatever path is asked for, the answer is the input. The lambda refers to text, which is
    // declared before local and so outlives it.
    local.SetTextSource([&](const std::string&) -> std::optional<std::string> { return text; });
    local.InitLocalizationData("en");
    // Starting from "en", each pass is a real change of language, and the last returns to the
    // first.
    for (const char* lang : {"ko", "ja", "en"}) {
        local.ReloadLocalizationData(lang);
        (void)local.GetLocal("str_ok");
        (void)local.GetLocal("");
    }
    return 0;
}
