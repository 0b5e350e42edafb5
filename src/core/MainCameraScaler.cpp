/*
 * Sets the camera's orthographic size from the screen's pixels and a reference size, once per
 * call, so a changed screen needs another call.
 */
#include "core/MainCameraScaler.h"

#include <cmath>

#include "core/CoreTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

void RegisterMainCameraScaler() {
    engine::TypeRegistry::Register<MainCameraScaler>("MainCameraScaler");
}

void MainCameraScaler::InitCameraScale() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) cam = gameObject()->GetComponent<engine::Camera>();
    const float w = engine::Screen::width(), h = engine::Screen::height();
    if (!cam || w <= 0 || h <= 0 || fixScreenSize.x <= 0 || fixScreenSize.y <= 0) return;
    m_MatchWidthOrHeight = w / h < fixScreenSize.x / fixScreenSize.y ? 0.0f : 1.0f;
    const float logWidth = std::log(w / fixScreenSize.x) / std::log(kLogBase);
    const float logHeight = std::log(h / fixScreenSize.y) / std::log(kLogBase);
    // The weight is 0 or 1, so this picks one ratio rather than mixing the two.
    const float logScale = logWidth + (logHeight - logWidth) * m_MatchWidthOrHeight;
    const float scale = std::pow(kLogBase, logScale);
    // Half the visible height, at 100 pixels a unit: 1080 x 2400 fits the width, scale 1.44, size
    // 8.33, which leaves 7.5 units across.
    cam->SetOrthographicSize(h / scale * 0.5f / 100.0f);
}

void MainCameraScaler::Serialize(engine::Archive& ar) {
    engine::Field(ar, "fixScreenSize", fixScreenSize);
}
