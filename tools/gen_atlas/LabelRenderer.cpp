/*
 * Draws outlined text onto a canvas by letting SDL_ttf render it and blending the resulting
 * coverage pixel by pixel. Draw picks the largest font size that fits, then calls Blit twice,
 * outline first and fill on top. FontOfSize opens each size once and keeps it in fonts_ until the
 * destructor.
 */
#include "LabelRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

LabelRenderer::LabelRenderer(std::string fontPath) : fontPath_(std::move(fontPath)) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
        throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
    // Opening one size here reports a bad font path at once instead of at the first label.
    if (FontOfSize(16) == nullptr)
        throw std::runtime_error("cannot open font " + fontPath_ + ": " + TTF_GetError() +
                                 " (use --font to give another)");
}

LabelRenderer::~LabelRenderer() {
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font* LabelRenderer::FontOfSize(int size) {
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(fontPath_.c_str(), size, 0);
    if (font == nullptr) return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_[size] = font;
    return font;
}

void LabelRenderer::Draw(Canvas& canvas, const std::string& text, float cx, float cy, float maxW, float maxH,
                         const Colour& colour, const Colour& outline) {
    if (text.empty()) return;
    int size = std::clamp(static_cast<int>(maxH), 6, 160);
    TTF_Font* font = nullptr;
    int tw = 0, th = 0;
    // Steps down one size at a time. If even size 6 is too big, the loop ends with that font and
    // the text overflows its box.
    for (; size >= 6; --size) {
        font = FontOfSize(size);
        if (font == nullptr) return;
        TTF_SizeUTF8(font, text.c_str(), &tw, &th);
        const int ascent = TTF_FontAscent(font);
        if (static_cast<float>(tw) <= maxW && static_cast<float>(ascent) <= maxH) break;
    }
    if (font == nullptr) return;
    const int ring = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) / 12.0f)));
    // Centre on the visible cap height rather than the full line box, so labels sit in the middle.
    const int ascent = TTF_FontAscent(font);
    const int left = static_cast<int>(std::lround(cx - static_cast<float>(tw) * 0.5f));
    const int top = static_cast<int>(
        std::lround((static_cast<float>(canvas.Height()) - cy) - 0.62f * static_cast<float>(ascent)));
    TTF_SetFontOutline(font, ring);
    // The outline widens the rendered image by ring on each side, so it starts that much further
    // left and up to stay centred behind the fill.
    Blit(canvas, font, text, left - ring, top - ring, outline);
    // The font is cached and shared, so the outline must be reset before the fill and later
    // measurements.
    TTF_SetFontOutline(font, 0);
    Blit(canvas, font, text, left, top, colour);
}

void LabelRenderer::Blit(Canvas& canvas, TTF_Font* font, const std::string& text, int left, int top,
                         const Colour& colour) {
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) return;
    const auto* bytes = static_cast<const Uint8*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row)
        for (int col = 0; col < rgba->w; ++col) {
            // RGBA32 fixes the byte order, so alpha is byte 3. Rows are stepped by pitch, which
            // may exceed width times 4.
            const Uint8 alpha = bytes[row * rgba->pitch + col * 4 + 3];
            if (alpha == 0) continue;
            // Surface rows run top-down; the canvas runs bottom-up.
            const int x = left + col;
            const int y = canvas.Height() - 1 - (top + row);
            canvas.Blend(x, y, colour, static_cast<float>(alpha) / 255.0f);
        }
    SDL_FreeSurface(rgba);
}
