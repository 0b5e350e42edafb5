#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

// Hands the string of each animation event of its object's clips ("SetAnimationEventKey") to a callback.
class AnimationListener : public engine::Component {
  public:
    std::function<void(const std::string&)> eventListener;

    void SetEventCB(std::function<void(const std::string&)> cb) { eventListener = std::move(cb); }
    void SetAnimationEventKey(const std::string& key);
};
