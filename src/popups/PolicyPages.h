#pragma once

#include <string>

// The terms of service and the privacy policy, each a web page in Korean and in English. The addresses are
// settings of the build (the asset "Config/PolicyPages"); the Korean page is opened while the game speaks
// Korean, the English one otherwise, in the system's browser.
class PolicyPages {
  public:
    enum class Page { Terms, Privacy };

    // The address for the current language; "" when the settings lack it (logged).
    static std::string Address(Page page);
    // Opens the page through engine::Shell; false when there is no address or the system refused.
    static bool Open(Page page);
};
