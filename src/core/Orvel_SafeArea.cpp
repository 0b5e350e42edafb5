/*
 * Turns the device's safe area into a top and a bottom inset and shifts up to three elements by
 * them. Init finds the reference rect, records the starting positions on its first full run, then
 * places each element from those records, so it can run again when the safe area changes.
 */
#include "core/Orvel_SafeArea.h"

#include <algorithm>

#include "core/CoreTypes.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

void RegisterOrvel_SafeArea() {
    engine::TypeRegistry::Register<Orvel_SafeArea>("Orvel_SafeArea");
}

engine::Rect Orvel_SafeArea::DeviceSafeArea() {
    if (deviceSafeArea_) return *deviceSafeArea_;
    return {0, 0, engine::Screen::width(), engine::Screen::height()};
}

void Orvel_SafeArea::Init() {
    engine::GameObject* reference = canvas_rec.Get();
    if (!reference)
        if (engine::Canvas* c = engine::Canvas::Of(gameObject())) reference = c->gameObject();
    const float screenH = engine::Screen::height();
    if (!reference || screenH <= 0) {
        engine::LogErrorOnce("safearea", "Orvel_SafeArea: no reference rect; bars left where they are");
        return;
    }
    // Reference units per screen pixel: a rect 1334 high on a 2668 pixel screen gives 0.5.
    const float k = reference->transform().size().y / screenH;
    // The early return above leaves init false, so a later call still records. Elements must be
    // assigned by then: one added afterwards would be placed from origin 0.
    if (!init) {
        if (rtTop) originTopY = rtTop->transform().anchoredPosition().y;
        if (rtBottom) originBottomY = rtBottom->transform().anchoredPosition().y;
        if (rtStretch) originStretchY = rtStretch->transform().offsetMax().y;
        init = true;
    }
    const engine::Rect safe = DeviceSafeArea();
    // With k 0.5, screen height 2668 and a safe area from y 68, 2500 high, the top inset is 50 and
    // the bottom 34. The clamp keeps an area larger than the screen from pushing bars outwards.
    resultTopY = std::max(0.0f, (screenH - (safe.y + safe.height)) * k);
    resultBottomY = std::max(0.0f, safe.y * k);
    if (engine::GameObject* top = rtTop.Get()) {
        engine::Transform& t = top->transform();
        t.SetAnchoredPosition({t.anchoredPosition().x, originTopY - resultTopY});
    }
    if (engine::GameObject* bottom = rtBottom.Get()) {
        engine::Transform& t = bottom->transform();
        t.SetAnchoredPosition({t.anchoredPosition().x, originBottomY + resultBottomY * 0.5f});
    }
    if (engine::GameObject* stretch = rtStretch.Get()) {
        engine::Transform& t = stretch->transform();
        t.SetOffsetMax({t.offsetMax().x, originStretchY - resultTopY});
    }
}

void Orvel_SafeArea::Serialize(engine::Archive& ar) {
    engine::Field(ar, "canvas_rec", canvas_rec);
    engine::Field(ar, "rtTop", rtTop);
    engine::Field(ar, "rtBottom", rtBottom);
    engine::Field(ar, "rtStretch", rtStretch);
}
