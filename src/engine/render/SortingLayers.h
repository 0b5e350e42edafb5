#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The project's named sorting layers, drawn in list order (the first is at the back). Renderers name their
// layer; the index is what draw items sort by.
class SortingLayers {
  public:
    // Background, Default, PegField, Unit, Effect, UI.
    static const std::vector<std::string>& names();
    // Replaces the list (project start-up, tests). Bumps `version()` so cached indices re-resolve.
    static void Set(std::vector<std::string> names);
    // The index of a layer; an unknown name logs once and sorts as "Default".
    static int IndexOf(std::string_view name);
    static int version();
};

}  // namespace engine
