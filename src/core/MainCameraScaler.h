#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Fits the orthographic main camera to the screen so that it always shows at least the reference
// 7.5 x 13.34 world units: narrower screens fit the width, wider ones the height.
class MainCameraScaler : public engine::Component {
  public:
    static constexpr float kLogBase = 2;

    engine::Vec2 fixScreenSize{750, 1334};
    // 0 fits the width, 1 the height; computed.
    float m_MatchWidthOrHeight = 0;

    void InitCameraScale();
    void Serialize(engine::Archive& ar) override;
};
