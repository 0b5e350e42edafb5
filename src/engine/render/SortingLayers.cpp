/*
 * Holds one process-wide list of layer names, where a layer's position is its sort index. Set
 * replaces the list and raises the version, which tells holders of a cached index to look it up
 * again.
 */
#include "engine/render/SortingLayers.h"

#include "engine/Log.h"

namespace engine {
namespace {

struct State {
    std::vector<std::string> names{"Background", "Default", "PegField", "Unit", "Effect", "UI"};
    int version = 0;
};
State& S() {
    static State s;
    return s;
}

}  // namespace

const std::vector<std::string>& SortingLayers::names() {
    return S().names;
}

void SortingLayers::Set(std::vector<std::string> names) {
    S().names = std::move(names);
    ++S().version;
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& n = S().names;
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<int>(i);
    LogErrorOnce("sorting-layer:" + std::string(name), "Unknown sorting layer '" + std::string(name) + "'");
    // Set may put "Default" at another position or leave it out, hence the search and the final 0.
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == "Default") return static_cast<int>(i);
    return 0;
}

int SortingLayers::version() {
    return S().version;
}

}  // namespace engine
