#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// A parsed template file: its asset path and its object tree, ready to be built any number of times.
struct Template {
    std::string path;
    nlohmann::json root;
};

}  // namespace engine
