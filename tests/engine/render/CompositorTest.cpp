/*
 * Checks that Compositor gives the same pixels as SDL's software renderer. Each case describes one
 * fill or image copy; BySdl and ByCompositor draw it on their own copies of the same starting
 * frame, and the results must match exactly. The compositor draws each case once over the full
 * height and once in five bands, so cuts between bands may not show. Frame and image come from
 * seeded noise, so every run sees the same pixels.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Compositor.h"

using engine::Compositor;

namespace {

constexpr int kFrameW = 64, kFrameH = 48, kImageW = 32, kImageH = 24;

// Deterministic pixels with every kind of alpha: clear (also in runs), opaque and in between.
uint32_t Noise(uint32_t i, uint32_t seed) {
    // Unsigned arithmetic wraps, so the mixing gives the same value on each run. The test below it
    // clears the alpha of one group of 8 pixels in five: 0 to 7, 40 to 47, 80 to 87 and so on.
    uint32_t x = i * 2654435761u + seed;
    x ^= x >> 13, x *= 0x5bd1e995u, x ^= x >> 15;
    // Runs of clear pixels with colour left in them, as around a sprite's shape.
    if ((i / 8) % 5 == 0) return x & 0x00FFFFFFu;
    // Bits 8 and 9 of x pick the alpha: 0, 255, 128 or the low byte of x. The colour is kept even
    // at alpha 0, so a blend that wrongly uses the colour of clear pixels shows up.
    const uint32_t kinds[4] = {0x00000000u, 0xFF000000u, 0x80000000u, (x & 0xFF) << 24};
    return kinds[(x >> 8) & 3] | (x & 0x00FFFFFFu);
}

// Rows follow each other without padding, which is why the pitch is width * 4 wherever these
// pixels are used.
std::vector<uint32_t> Pixels(int w, int h, uint32_t seed) {
    std::vector<uint32_t> p(static_cast<size_t>(w * h));
    for (size_t i = 0; i < p.size(); ++i) p[i] = Noise(static_cast<uint32_t>(i), seed);
    return p;
}

// For a fill, src is not used and tint is the fill colour; for a copy, tint scales the image's
// colour and alpha. Without a clip the whole frame may be drawn on.
struct Case {
    std::string what;
    bool fill;
    SDL_Rect src, dst;
    SDL_BlendMode blend;
    SDL_Color tint;
    std::optional<SDL_Rect> clip;
};

// Any mode other than NONE and ADD becomes Alpha, so a case with a further SDL mode needs a new
// branch here.
Compositor::Blend Ours(SDL_BlendMode b) {
    return b == SDL_BLENDMODE_NONE  ? Compositor::Blend::None
           : b == SDL_BLENDMODE_ADD ? Compositor::Blend::Add
                                    : Compositor::Blend::Alpha;
}

// The frame SDL's software renderer draws for one case, with linear scaling as the game sets it.
std::vector<uint32_t> BySdl(const Case& c, const std::vector<uint32_t>& frame,
                            const std::vector<uint32_t>& image) {
    // The surface below draws straight into this vector's memory, so it must not be resized while
    // the surface exists.
    std::vector<uint32_t> out = frame;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), kFrameW, kFrameH, 32, kFrameW * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
    EXPECT_NE(r, nullptr) << SDL_GetError();
    // EXPECT does not leave the function, and ASSERT cannot be used where a value is returned. The
    // untouched frame returned here then fails the caller's check that something was drawn.
    if (!r) return out;
    // SDL takes a texture's scale mode from this hint when the texture is created, so it has to be
    // set before SDL_CreateTexture.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (c.clip) SDL_RenderSetClipRect(r, &*c.clip);
    if (c.fill) {
        SDL_SetRenderDrawBlendMode(r, c.blend);
        SDL_SetRenderDrawColor(r, c.tint.r, c.tint.g, c.tint.b, c.tint.a);
        SDL_RenderFillRect(r, &c.dst);
    } else {
        SDL_Texture* t =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kImageW, kImageH);
        SDL_UpdateTexture(t, nullptr, image.data(), kImageW * 4);
        SDL_SetTextureBlendMode(t, c.blend);
        SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(t, c.tint.a);
        SDL_RenderCopy(r, t, &c.src, &c.dst);
        // SDL may queue draws, so the copy is carried out while its texture still exists.
        SDL_RenderFlush(r);
        SDL_DestroyTexture(t);
    }
    // A queued fill must reach the pixels before the renderer is destroyed.
    SDL_RenderFlush(r);
    SDL_DestroyRenderer(r);
    // Frees only the surface; the pixels belong to out.
    SDL_FreeSurface(s);
    return out;
}

// The same drawn by compositors, one per band of rows (bands are the row numbers where each starts).
std::vector<uint32_t> ByCompositor(const Case& c, const std::vector<uint32_t>& frame,
                                   const std::vector<uint32_t>& image, const std::vector<int>& bands) {
    std::vector<uint32_t> out = frame;
    for (size_t b = 0; b < bands.size(); ++b) {
        Compositor comp;
        // Each compositor gets the whole frame, not just its rows, so boxes and clips keep their
        // frame coordinates in every band.
        comp.Target(out.data(), kFrameW * 4, kFrameW, kFrameH);
        // A band ends where the next starts and the last one ends at the frame's bottom: {0, 9,
        // 16, 31, 40} gives rows 0-8, 9-15, 16-30, 31-39 and 40-47. No row is left out or drawn
        // twice, which would show with blending.
        comp.SetBand(bands[b], b + 1 < bands.size() ? bands[b + 1] : kFrameH);
        if (c.clip) comp.SetClip({c.clip->x, c.clip->y, c.clip->w, c.clip->h});
        const Compositor::Tint tint{c.tint.r, c.tint.g, c.tint.b, c.tint.a};
        const Compositor::Box dst{c.dst.x, c.dst.y, c.dst.w, c.dst.h};
        if (c.fill)
            comp.Fill(dst, Ours(c.blend), tint);
        else
            comp.Copy({image.data(), kImageW * 4, kImageW, kImageH}, {c.src.x, c.src.y, c.src.w, c.src.h},
                      dst, Ours(c.blend), tint);
    }
    return out;
}

TEST(CompositorTest, DrawsWhatSdlsSoftwareRendererDraws) {
    const std::vector<uint32_t> frame = Pixels(kFrameW, kFrameH, 7), image = Pixels(kImageW, kImageH, 11);
    constexpr SDL_BlendMode kAlpha = SDL_BLENDMODE_BLEND, kAdd = SDL_BLENDMODE_ADD,
                            kNone = SDL_BLENDMODE_NONE;
    constexpr SDL_Color kPlain{255, 255, 255, 255}, kTinted{200, 90, 30, 255}, kFaded{255, 255, 255, 100},
        kBoth{120, 250, 60, 170};
    // The part starts away from the image's corner, so a source offset that is ignored changes the
    // result.
    const SDL_Rect whole{0, 0, kImageW, kImageH}, part{3, 2, 20, 17};
    // Positions are chosen to cross edges. An image placed at (-7, -5) keeps 25 x 19 of its 32 x
    // 24 pixels. The last fill spans columns -5 to 74 and rows 30 to 59, of which its clip leaves
    // columns 3 to 42 and rows 35 to 44.
    const Case cases[] = {
        {"copy", false, whole, {5, 6, kImageW, kImageH}, kAlpha, kPlain, {}},
        {"copy of a part", false, part, {30, 20, 20, 17}, kAlpha, kPlain, {}},
        {"copy tinted", false, whole, {5, 6, kImageW, kImageH}, kAlpha, kTinted, {}},
        {"copy faded", false, whole, {5, 6, kImageW, kImageH}, kAlpha, kFaded, {}},
        {"copy tinted and faded", false, part, {1, 1, 20, 17}, kAlpha, kBoth, {}},
        {"copy added", false, whole, {5, 6, kImageW, kImageH}, kAdd, kPlain, {}},
        {"copy added, tinted", false, whole, {5, 6, kImageW, kImageH}, kAdd, kBoth, {}},
        {"copy unblended", false, part, {10, 9, 20, 17}, kNone, kPlain, {}},
        {"copy unblended, tinted, clipped", false, part, {10, 9, 20, 17}, kNone, kBoth, SDL_Rect{11, 9, 17, 17}},
        {"copy added, tinted, clipped", false, whole, {5, 6, kImageW, kImageH}, kAdd, kBoth, SDL_Rect{12, 10, 15, 9}},
        {"copy past the top-left edge", false, whole, {-7, -5, kImageW, kImageH}, kAlpha, kTinted, {}},
        {"copy past the bottom-right edge", false, whole, {50, 40, kImageW, kImageH}, kAlpha, kPlain, {}},
        {"copy clipped", false, whole, {5, 6, kImageW, kImageH}, kAlpha, kBoth, SDL_Rect{12, 10, 15, 9}},
        {"scaled up", false, whole, {4, 3, 50, 37}, kAlpha, kPlain, {}},
        {"scaled up a part", false, part, {2, 5, 41, 33}, kAlpha, kTinted, {}},
        {"scaled down", false, whole, {9, 8, 20, 15}, kAlpha, kFaded, {}},
        {"scaled in one direction", false, whole, {9, 8, kImageW, 40}, kAlpha, kPlain, {}},
        {"scaled added", false, whole, {4, 3, 50, 37}, kAdd, kBoth, {}},
        {"scaled unblended", false, part, {4, 3, 50, 37}, kNone, kPlain, {}},
        {"scaled past the edge", false, whole, {30, -9, 45, 30}, kAlpha, kTinted, {}},
        {"scaled past the edge, unblended", false, part, {-9, 30, 45, 30}, kNone, kPlain, {}},
        {"scaled and clipped", false, whole, {4, 3, 50, 37}, kAlpha, kTinted, SDL_Rect{13, 11, 21, 17}},
        {"scaled, clipped, unblended", false, part, {4, 3, 50, 37}, kNone, kPlain, SDL_Rect{7, 20, 30, 40}},
        {"scaled from one column", false, {5, 0, 1, kImageH}, {4, 3, 9, 37}, kAlpha, kPlain, {}},
        {"fill", true, {}, {5, 7, 30, 20}, kNone, {10, 200, 30, 255}, {}},
        {"fill blended", true, {}, {5, 7, 30, 20}, kAlpha, {100, 150, 200, 128}, {}},
        {"fill added", true, {}, {5, 7, 30, 20}, kAdd, {100, 150, 200, 77}, {}},
        {"fill clipped and past the edge",
         true,
         {},
         {-5, 30, 80, 30},
         kAlpha,
         {250, 20, 90, 200},
         SDL_Rect{3, 35, 40, 10}},
    };
    // Whole, and in bands that cut through every case.
    const std::vector<int> splits[] = {{0}, {0, 9, 16, 31, 40}};
    for (const Case& c : cases) {
        const std::vector<uint32_t> want = BySdl(c, frame, image);
        // Without this, a case that falls wholly outside the frame or its clip would pass by
        // comparing two untouched frames.
        EXPECT_NE(want, frame) << c.what << ": the case draws nothing";
        for (const std::vector<int>& bands : splits) {
            const std::vector<uint32_t> got = ByCompositor(c, frame, image, bands);
            int differ = 0, first = -1;
            // Counts all differing pixels but keeps only the index of the first.
            for (size_t i = 0; i < want.size(); ++i)
                if (want[i] != got[i]) ++differ, first = first < 0 ? static_cast<int>(i) : first;
            // The index is turned into column and row by the frame width of 64: 130 is (2, 2).
            EXPECT_EQ(differ, 0) << c.what << " in " << bands.size() << " bands: first at ("
                                 << first % kFrameW << ", " << first / kFrameW << "): SDL " << std::hex
                                 << (first >= 0 ? want[static_cast<size_t>(first)] : 0) << ", ours "
                                 << (first >= 0 ? got[static_cast<size_t>(first)] : 0);
        }
    }
}

}  // namespace
