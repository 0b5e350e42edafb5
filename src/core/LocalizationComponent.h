#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

// Gives the label on its object the text of `key` in the loaded language: once the table is loaded, the
// first time the label is enabled or starts. Later language changes reach it only through SetLocalize.
class LocalizationComponent : public engine::Component {
  public:
    std::string key;
    bool isLocalSet = false;

    void SetLocalize();
    // SetLocalize on every LocalizationComponent under `root` (the root included), for a language change;
    // labels on inactive objects too when asked, so hidden panels show the new language when they open.
    static void SetLocalizeAll(engine::GameObject* root, bool includeInactive);

    void OnEnable() override;
    void Start() override;
    void Serialize(engine::Archive& ar) override;

  private:
    engine::Routine WaitForTable();
};
