/*
 * Parses, shades and mixes RGBA colours; the methods return new values and leave the colour they
 * are called on as it was.
 */
#include "Colour.h"

#include <algorithm>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Colour> Colour::FromHex(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    // Alpha starts at 1 and stays so for the seven character form: "#FF8000" gives 1, 128 / 255 =
    // about 0.502, 0 and alpha 1.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Colour{channels[0], channels[1], channels[2], channels[3]};
}

Colour Colour::Scaled(float factor) const {
    return {std::clamp(r * factor, 0.0f, 1.0f), std::clamp(g * factor, 0.0f, 1.0f),
            std::clamp(b * factor, 0.0f, 1.0f), a};
}

Colour Colour::Lightened(float t) const {
    // The white takes this colour's own alpha, so the mix leaves alpha unchanged.
    return Mixed({1, 1, 1, a}, t);
}

Colour Colour::WithAlpha(float alpha) const {
    return {r, g, b, alpha};
}

Colour Colour::Mixed(const Colour& o, float t) const {
    // Not clamped: a t outside 0..1 runs past either colour.
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

float Colour::Luminance() const {
    return 0.299f * r + 0.587f * g + 0.114f * b;
}
