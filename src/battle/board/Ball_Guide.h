#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/physics/ICollisionHandler.h"

// On the aim preview's body: its first contact with a peg or a board block ends the preview.
class Ball_Guide : public engine::Component, public engine::ICollisionHandler {
  public:
    // Who runs the preview: the shot controller in battle, the test play in the board editor.
    std::function<void()> onFirstContact;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
