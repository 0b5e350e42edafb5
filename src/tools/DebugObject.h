#pragma once

#include "engine/core/Component.h"

// Marks an object that exists only in development builds: in a release build it switches itself off
// when it first wakes.
class DebugObject : public engine::Component {
  public:
    void Awake() override;
};
