#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

// Colours the label on its object (and its outline) by colour keys of the colour asset, once after the
// game's start-up is complete, and again whenever a key is changed through SetChangeColor.
class TextColorComponent : public engine::Component {
  public:
    std::string color_key;
    std::string colorOutline_key;

    void SetChangeColor();
    void SetChangeColor(const std::string& key);
    void SetChangeColor(const std::string& key, const std::string& outlineKey);
    void SetChangeColor_Outline(const std::string& key);

    // Colours the label on `label`: the text by `key`, its outline (when it has one) by `outlineKey`, then
    // switches the label off and on so that it redraws. A key missing from the asset, or a missing asset,
    // is white.
    static void ApplyColors(engine::GameObject* label, const std::string& key, const std::string& outlineKey);

    // How the components learn that start-up is complete (the game root installs it); unset, they colour on
    // their first frame.
    static void SetStartupComplete(std::function<bool()> query) { startupComplete_ = std::move(query); }

    void Start() override;
    void Serialize(engine::Archive& ar) override;

  private:
    engine::Routine WaitForStartup();
    static inline std::function<bool()> startupComplete_;
};
