#pragma once

#include "engine/core/Component.h"

// Marks an element that the safe area leaves alone; it has no behaviour.
class Orvel_SafeArea_Not : public engine::Component {};
