#pragma once

#include <functional>
#include <string>
#include <vector>

// The game's short effect sounds ("sfx_*"), each a small synthesis recipe.
class SoundEffects {
  public:
    struct Recipe {
        std::string name;
        std::function<std::vector<float>()> render;
    };

    static std::vector<Recipe> All();
};
