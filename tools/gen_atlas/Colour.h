#pragma once

#include <optional>
#include <string_view>

// Straight (not premultiplied) RGBA colour with channels in 0..1.
struct Colour {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    // "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Colour> FromHex(std::string_view text);

    // Multiplies the colour channels: below 1 darkens, above 1 brightens (clamped).
    Colour Scaled(float factor) const;
    // Moves toward white by t (0..1).
    Colour Lightened(float t) const;
    Colour WithAlpha(float alpha) const;
    // Linear mix: t = 0 gives this colour, t = 1 gives other.
    Colour Mixed(const Colour& other, float t) const;
    float Luminance() const;
};
