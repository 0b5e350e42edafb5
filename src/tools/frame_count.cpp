/*
 * Keeps a running average of the unscaled frame time and draws it as one line of text across the
 * top of the screen. Update refreshes the average, Label turns it into text, and Draw lays that
 * text out again on each call.
 */
#include "tools/frame_count.h"

#include "tools/ToolsTypes.h"

#ifdef PEG_DEV_TOOLS

#include <charconv>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/TextRenderer.h"

void Registerframe_count() {
    engine::TypeRegistry::Register<frame_count>("frame_count");
}

namespace {

std::string Fixed(double v, int decimals) {
    // A value that does not fit the 48 characters makes to_chars report an error, and the text
    // becomes "0".
    char buf[48];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

void frame_count::Serialize(engine::Archive& ar) {
    engine::Field(ar, "deltaTime", deltaTime);
}

void frame_count::Start() {
    engine::Time::SetTargetFrameRate(60);
}

void frame_count::Update() {
    // Closes a tenth of the gap per frame: from 0, a steady 20 ms gives 2 ms, then 3.8 ms.
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
}

std::string frame_count::Label() const {
    // NaN fails the first test and infinity the second, so both show as zeros.
    const bool measured = deltaTime > 0 && std::isfinite(deltaTime);
    const double ms = measured ? deltaTime * 1000.0 : 0.0;
    const double fps = measured ? 1.0 / deltaTime : 0.0;
    return Fixed(ms, 1) + " ms (" + Fixed(fps, 0) + " fps)";
}

void frame_count::Draw(engine::DrawList& list) {
    const int w = static_cast<int>(engine::Screen::width());
    const int h = static_cast<int>(engine::Screen::height());
    // Two percent of the height in whole pixels: 1334 gives 26, and a height below 50 gives 0,
    // which draws nothing.
    const int size = h * 2 / 100;
    if (size <= 0) return;
    engine::TextStyle style;
    style.size = size;
    style.wrap = false;
    style.richText = false;
    style.horizontal = engine::HorizontalAlign::Left;
    style.vertical = engine::VerticalAlign::Top;
    const engine::TextLayout layout = engine::TextRenderer::Layout(Label(), style);
    // Screen space has its origin at the bottom-left: the band at the top is h - size .. h.
    const engine::Rect band{0, static_cast<float>(h - size), static_cast<float>(w), static_cast<float>(size)};
    const int top = static_cast<int>(engine::SortingLayers::names().size()) - 1;
    engine::TextRenderer::Draw(list, layout, style, engine::Affine2{}, band, engine::Color{0, 0, 0.5f, 1},
                               engine::DrawSort{top, 1 << 30}, engine::DrawList::Space::Screen);
}

#endif
