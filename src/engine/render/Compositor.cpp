/*
 * Draws fills and image copies in software onto a caller's buffer of 32-bit pixels, alpha in the
 * top byte and blue in the lowest. Target comes first because it resets the clip and the band,
 * which SetClip and SetBand may then narrow. Copy sends unscaled images through UpperBlit, which
 * trims them and hands the rest to Blit. Scaled images go through Stretch, straight into the
 * target when nothing has to be blended and the box lies inside the frame, otherwise into scratch_
 * first. The SSE2 and scalar branches follow the same arithmetic, so a change to one needs the
 * same change in the other.
 */
#include "engine/render/Compositor.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

using Box = Compositor::Box;

// Boxes that do not meet give a zero or negative width or height rather than a normalised empty
// box, so callers must test with Empty or clamp the result.
Box Intersect(Box a, Box b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Empty(Box b) {
    return b.w <= 0 || b.h <= 0;
}

// The pitch counts bytes, not pixels, so the step is taken on a byte pointer. Widening y first
// keeps the product from overflowing int in large buffers.
uint32_t* Row(uint32_t* pixels, int pitch, int y) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) +
                                       static_cast<ptrdiff_t>(y) * pitch);
}

const uint32_t* Row(const uint32_t* pixels, int pitch, int y) {
    return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels) +
                                             static_cast<ptrdiff_t>(y) * pitch);
}

// Each channel must already be within 0..255; a larger one would spill into the channel above it.
uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Where the samples of one axis start and step (16.16 fixed point), and how many target pixels at each end
// repeat the edge pixel: the linear scaler's own layout, so every sample lands where it lands there.
struct Axis {
    int start, step, leftPad, rightPad;
};

// Scaling 2 pixels to 4 gives step 32768 and start -16384. The samples fall at -16384, 16384,
// 49152 and 81920, so the first and last are padding and the middle two blend both source pixels.
// The target length must not be zero, and the source length must fit 16 bits to survive the shift.
Axis AxisOf(int srcN, int dstN) {
    const int step = static_cast<int>((static_cast<uint32_t>(srcN) << 16) / static_cast<uint32_t>(dstN));
    // Half a step, less half a source pixel (0x8000), lines up the centres of source and target
    // pixels instead of their left edges.
    int x0 = static_cast<int>((static_cast<int64_t>(step) * 0x8000 + 0x8000) >> 16);
    x0 -= 0x8000;
    Axis a{x0, step, 0, 0};
    int sum = x0;
    for (int i = 0; i < dstN; ++i, sum += step) {
        // An inner sample also reads the pixel after it, so its index may be at most srcN - 2. A
        // source one pixel long therefore has only padded samples and no neighbour is read.
        if (sum < 0)
            ++a.leftPad;
        else if (static_cast<int>(static_cast<uint32_t>(sum) >> 16) > srcN - 2)
            ++a.rightPad;
    }
    return a;
}

// Weights have 7 bits so that a weighted sum of two bytes, at most 255 * 128 = 32640, still fits
// the signed 16-bit lanes that Stretch multiplies.
constexpr int kFracOne = 128;
// How many source rows ahead a copy asks for.
constexpr int kAhead = 2;

// Keeps the top 7 of the 16 fraction bits: 16384, a quarter of a pixel, becomes 32 of 128.
int Frac(int fp) {
    return static_cast<int>(static_cast<uint32_t>(fp >> 9) & (kFracOne - 1));
}

#if defined(__SSE2__)
// x / 255 rounded down in 16-bit lanes (x * 0x8081 >> 23 is exact for every 16-bit x).
inline __m128i Div255(__m128i x) {
    // The high-half multiply already drops 16 of the 23 bits, which leaves a shift of 7.
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Each pixel's alpha spread over its four 16-bit lanes (two pixels).
inline __m128i SpreadAlpha(__m128i px16) {
    // 0xFF selects lane 3 of each half, where alpha lies once the bytes are widened.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF);
}

// The plain per-pixel blend of four pixels with partial alpha, rounded as SDL's vector blitter rounds
// ((s * a >> 8) + (d * (255 - a) >> 8), alpha weighted by 255).
inline __m128i BlendPlain4(__m128i s8, __m128i d8) {
    const __m128i zero = _mm_setzero_si128();
    // The arguments run from the highest lane down, so the -1 entries cover lanes 7 and 3, the two
    // alphas.
    const __m128i alphaMask = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(255);
    auto half = [&](__m128i s, __m128i d) {
        const __m128i a = SpreadAlpha(s);
        // Colour lanes are weighted by the pixel's alpha and the alpha lane by 255. With alpha
        // 128, colour 200 over 100 gives 100 + 49 = 149, and over an opaque target the alpha
        // becomes 127 + 126 = 253.
        const __m128i sa = _mm_or_si128(_mm_andnot_si128(alphaMask, a), alphaLane);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, sa), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d, _mm_xor_si128(a, full)), 8));
    };
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(s8, zero), _mm_unpacklo_epi8(d8, zero)),
                            half(_mm_unpackhi_epi8(s8, zero), _mm_unpackhi_epi8(d8, zero)));
}

// Four pixels tinted, then blended, added (colour saturates, the target keeps its alpha) or set, with the
// generic blitter's divisions by 255.
template <Compositor::Blend B>
inline __m128i BlendTinted4(__m128i s8, __m128i d8, __m128i tint) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    // A factor of 255 in the alpha lane lets the alpha pass unchanged through the multiplication
    // that weights the colours.
    const __m128i keepAlpha = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    auto colour = [&](__m128i s16) {
        // Tint first, then weight by the tinted alpha: colour 200 with tint 128 becomes 100, and
        // with a tinted alpha of 128 it becomes 50. Without blending the second step is left out,
        // so the colours are stored unweighted.
        const __m128i t = Div255(_mm_mullo_epi16(s16, tint));
        if constexpr (B == Compositor::Blend::None) return t;
        return Div255(_mm_mullo_epi16(t, _mm_or_si128(_mm_andnot_si128(alphaMask, SpreadAlpha(t)), keepAlpha)));
    };
    const __m128i lo = colour(_mm_unpacklo_epi8(s8, zero)), hi = colour(_mm_unpackhi_epi8(s8, zero));
    if constexpr (B == Compositor::Blend::None) {
        return _mm_packus_epi16(lo, hi);
    } else if constexpr (B == Compositor::Blend::Alpha) {
        const __m128i full = _mm_set1_epi16(255);
        // The target is weighted by 255 minus the tinted alpha, not the source's own; XOR with 255
        // does that subtraction for byte values.
        const __m128i dlo = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d8, zero), _mm_xor_si128(SpreadAlpha(lo), full)));
        const __m128i dhi = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d8, zero), _mm_xor_si128(SpreadAlpha(hi), full)));
        return _mm_packus_epi16(_mm_add_epi16(lo, dlo), _mm_add_epi16(hi, dhi));
    } else {
        // Clearing the source alpha before the saturating add is what leaves the target's alpha as
        // it was.
        const __m128i rgb = _mm_and_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(0x00FFFFFF));
        return _mm_adds_epu8(d8, rgb);
    }
}

// One row tinted and blended, added or set; runs of four clear pixels are skipped where they add nothing.
template <Compositor::Blend B>
void TintedRow(const uint32_t* s, uint32_t* d, int w, __m128i tint) {
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 4 <= w; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        // A clear pixel weights its colour to zero, so blending or adding it leaves the target
        // unchanged. With Blend::None it must still be written, since it replaces what is there.
        if constexpr (B != Compositor::Blend::None)
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sp, alphaBits), _mm_setzero_si128())) == 0xFFFF)
                continue;
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), BlendTinted4<B>(sp, dp, tint));
    }
    // The last one to three pixels use the same helper in its lowest lane, so rounding does not
    // depend on where in the row a pixel falls.
    for (; i < w; ++i)
        d[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(BlendTinted4<B>(
            _mm_cvtsi32_si128(static_cast<int>(s[i])), _mm_cvtsi32_si128(static_cast<int>(d[i])), tint)));
}
#endif

}  // namespace

// The pitch is in bytes. The buffer stays the caller's and must remain valid for as long as
// anything is drawn into it.
void Compositor::Target(uint32_t* pixels, int pitch, int w, int h) {
    pixels_ = pixels, pitch_ = pitch, w_ = w, h_ = h;
    clip_ = {0, 0, w, h};
    band0_ = 0, band1_ = h;
}

// The band is the half-open row range y0..y1, held to the frame. An inverted or outside band
// leaves no rows, and later draws do nothing.
void Compositor::SetBand(int y0, int y1) {
    band0_ = std::max(y0, 0), band1_ = std::min(y1, h_);
}

// Gives the band's rows relative to the top of the box, also half-open. A box at y 100 with height
// 50 and a band of 120..140 give 20 and 40; j1 <= j0 means that no row is in the band.
void Compositor::BandRows(Box box, int& j0, int& j1) const {
    j0 = std::max(band0_ - box.y, 0), j1 = std::min(band1_ - box.y, box.h);
}

void Compositor::SetClip(Box clip) {
    clip_ = Intersect(clip, {0, 0, w_, h_});
    // A clip wholly outside the frame would otherwise keep a negative size, which the clip
    // arithmetic in UpperBlit and Copy does not expect.
    clip_.w = std::max(clip_.w, 0), clip_.h = std::max(clip_.h, 0);
}

void Compositor::Fill(Box rect, Blend blend, Tint c) {
    const Box r = Intersect(Intersect(rect, clip_), {0, band0_, w_, band1_ - band0_});
    if (Empty(rect) || Empty(r)) return;
    if (blend == Blend::None) {
        // Without blending the colour is stored as given, its alpha included and not multiplied
        // in.
        const uint32_t v = Pack(c.a, c.r, c.g, c.b);
        for (int y = r.y; y < r.y + r.h; ++y) std::fill_n(Row(pixels_, pitch_, y) + r.x, r.w, v);
        return;
    }
    // The colour is weighted by its alpha first, as the blended fill does.
    const uint32_t a = c.a, inva = 255 - a;
    // Colour 200 at alpha 128 is weighted once here to 100; over a target of 100 the loop then
    // adds 127 * 100 / 255 = 49 and stores 149.
    const uint32_t pr = c.r * a / 255, pg = c.g * a / 255, pb = c.b * a / 255;
    for (int y = r.y; y < r.y + r.h; ++y) {
        uint32_t* d = Row(pixels_, pitch_, y) + r.x;
        for (int i = 0; i < r.w; ++i) {
            const uint32_t q = d[i];
            uint32_t dr = (q >> 16) & 255, dg = (q >> 8) & 255, db = q & 255, da = q >> 24;
            if (blend == Blend::Alpha) {
                // No clamp is needed: the two weights add up to 255 and both divisions round down,
                // so the sum cannot pass 255.
                dr = inva * dr / 255 + pr, dg = inva * dg / 255 + pg, db = inva * db / 255 + pb;
                da = inva * da / 255 + a;
            } else {
                // Added light can pass 255 and is clamped; da stays as read, so the target keeps
                // its alpha.
                dr = std::min(dr + pr, 255u), dg = std::min(dg + pg, 255u), db = std::min(db + pb, 255u);
            }
            d[i] = Pack(da, dr, dg, db);
        }
    }
}

// Does no clipping of its own: the rectangle must already lie inside both the source and the
// target, as UpperBlit and Copy arrange.
void Compositor::Blit(const uint32_t* src, int srcPitch, int x, int y, int w, int h, Blend blend, Tint t) {
    const bool colourMod = t.r != 255 || t.g != 255 || t.b != 255, alphaMod = t.a != 255;
    for (int j = 0; j < h; ++j) {
        const uint32_t* s = Row(src, srcPitch, j);
        uint32_t* d = Row(pixels_, pitch_, y + j) + x;
#if defined(__SSE2__)
        // Sources are rows of a large atlas apart, too far for the hardware to guess: ask for the next
        // rows ahead of need.
        if (j + kAhead < h) {
            // One request per 64 bytes, the usual cache line on x86; the check above keeps the
            // requests to rows of this copy.
            const char* next = reinterpret_cast<const char*>(Row(src, srcPitch, j + kAhead));
            for (int b = 0; b < w * 4; b += 64) _mm_prefetch(next + b, _MM_HINT_T0);
        }
#endif
        // With no blend and no tint the pixels are copied as they are; memcpy requires that source
        // and target do not overlap.
        if (blend == Blend::None && !colourMod && !alphaMod) {
            std::memcpy(d, s, static_cast<size_t>(w) * 4);
            continue;
        }
        if (blend == Blend::Alpha && !colourMod && !alphaMod) {
            // The plain per-pixel blend: clear pixels skipped, opaque ones copied, the rest weighted in
            // 8-bit steps (>> 8), the way SDL's vector blitter rounds.
            int i = 0;
#if defined(__SSE2__)
            // Four at a time: runs of opaque or clear pixels need no arithmetic.
            const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u)), none = _mm_setzero_si128();
            for (; i + 4 <= w; i += 4) {
                const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
                const __m128i a = _mm_and_si128(p, alpha);
                const __m128i opaque = _mm_cmpeq_epi32(a, alpha), clear = _mm_cmpeq_epi32(a, none);
                // The byte mask is 0xFFFF only when all four pixels passed the comparison.
                if (_mm_movemask_epi8(opaque) == 0xFFFF) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), p);
                    continue;
                }
                if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
                const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
                __m128i r = BlendPlain4(p, q);
                // In mixed groups, opaque pixels take the source and clear ones the target
                // exactly. The rounded blend alone would shift them: a clear pixel over 100 would
                // give 100 * 255 >> 8 = 99.
                r = _mm_or_si128(_mm_and_si128(opaque, p), _mm_andnot_si128(opaque, r));
                r = _mm_or_si128(_mm_and_si128(clear, q), _mm_andnot_si128(clear, r));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), r);
            }
#endif
            // Finishes the pixels left over from the groups of four, or does the whole row without
            // SSE2.
            for (; i < w; ++i) {
                const uint32_t p = s[i], a = p >> 24;
                if (a == 0) continue;
                if (a == 255) {
                    d[i] = p;
                    continue;
                }
#if defined(__SSE2__)
                // Uses the same helper as the groups of four, so a pixel looks the same wherever
                // the row's groups end.
                d[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(BlendPlain4(
                    _mm_cvtsi32_si128(static_cast<int>(p)), _mm_cvtsi32_si128(static_cast<int>(d[i])))));
#else
                const uint32_t q = d[i], ia = 255 - a;
                auto ch = [&](int shift) {
                    return std::min((((p >> shift) & 255) * a >> 8) + (((q >> shift) & 255) * ia >> 8), 255u);
                };
                // Alpha is weighted by 255 instead of by itself, as in BlendPlain4.
                d[i] = Pack(std::min((a * 255 >> 8) + ((q >> 24) * ia >> 8), 255u), ch(16), ch(8), ch(0));
#endif
            }
            continue;
        }
        // Tinted or added: the generic blitter's arithmetic (divisions by 255).
#if defined(__SSE2__)
        const __m128i tint =
            _mm_set_epi16(static_cast<short>(t.a), static_cast<short>(t.r), static_cast<short>(t.g),
                          static_cast<short>(t.b), static_cast<short>(t.a), static_cast<short>(t.r),
                          static_cast<short>(t.g), static_cast<short>(t.b));
        // The mode is chosen once per row as a template argument, which keeps the test out of the
        // pixel loop.
        if (blend == Blend::None)
            TintedRow<Blend::None>(s, d, w, tint);
        else if (blend == Blend::Alpha)
            TintedRow<Blend::Alpha>(s, d, w, tint);
        else
            TintedRow<Blend::Add>(s, d, w, tint);
#else
        for (int i = 0; i < w; ++i) {
            const uint32_t p = s[i];
            uint32_t sr = (p >> 16) & 255, sg = (p >> 8) & 255, sb = p & 255, sa = p >> 24;
            // The order matters for rounding: tint, then weight by the tinted alpha, then combine,
            // each with its own division, as in BlendTinted4.
            if (colourMod) sr = sr * t.r / 255, sg = sg * t.g / 255, sb = sb * t.b / 255;
            if (alphaMod) sa = sa * t.a / 255;
            if (blend == Blend::None) {
                d[i] = Pack(sa, sr, sg, sb);
                continue;
            }
            // Skipped for opaque pixels, where multiplying and dividing by 255 changes nothing.
            if (sa < 255) sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
            const uint32_t q = d[i];
            uint32_t dr = (q >> 16) & 255, dg = (q >> 8) & 255, db = q & 255, da = q >> 24;
            if (blend == Blend::Alpha) {
                dr = sr + (255 - sa) * dr / 255, dg = sg + (255 - sa) * dg / 255,
                db = sb + (255 - sa) * db / 255;
                da = sa + (255 - sa) * da / 255;
            } else {
                // Only the colours are added; da goes back unchanged.
                dr = std::min(sr + dr, 255u), dg = std::min(sg + dg, 255u), db = std::min(sb + db, 255u);
            }
            d[i] = Pack(da, dr, dg, db);
        }
#endif
    }
}

// Trims an unscaled copy to the image, then the clip, then the band. The size comes from s alone;
// the width and height of d are not read. Each cut at the left or top moves source and target
// together so the picture does not slide: 10 pixels drawn at x -3 with the clip at 0 become 7
// pixels at 0, read from source column 3.
void Compositor::UpperBlit(const Image& image, Box s, Box d, Blend blend, Tint tint) {
    int sx = s.x, w = s.w, sy = s.y, h = s.h;
    if (sx < 0) w += sx, d.x -= sx, sx = 0;
    w = std::min(w, image.w - sx);
    if (sy < 0) h += sy, d.y -= sy, sy = 0;
    h = std::min(h, image.h - sy);
    if (int dx = clip_.x - d.x; dx > 0) w -= dx, d.x += dx, sx += dx;
    // Cuts at the right and bottom only shorten the copy, since its first pixel stays where it is.
    if (int dx = d.x + w - clip_.x - clip_.w; dx > 0) w -= dx;
    if (int dy = clip_.y - d.y; dy > 0) h -= dy, d.y += dy, sy += dy;
    if (int dy = d.y + h - clip_.y - clip_.h; dy > 0) h -= dy;
    // The band cuts rows just as the clip does, so separately drawn bands join without a shift.
    if (int dy = band0_ - d.y; dy > 0) h -= dy, d.y += dy, sy += dy;
    if (int dy = d.y + h - band1_; dy > 0) h -= dy;
    if (w <= 0 || h <= 0) return;
    Blit(Row(image.pixels, image.pitch, sy) + sx, image.pitch, d.x, d.y, w, h, blend, tint);
}

// Scales src to a picture of w by h but writes only rows j0 up to, not including, j1, with out
// pointing at row j0. The sampling is laid out from the full height, so a part of the picture has
// the same pixels as the whole would. src must lie inside the image, because reads are not checked
// here.
void Compositor::Stretch(const Image& image, Box src, uint32_t* out, int outPitch, int w, int h, int j0,
                         int j1) {
    const Axis ax = AxisOf(src.w, w), ay = AxisOf(src.h, h);
    // Per target column: the left source column and the weight of its right neighbour.
    static thread_local std::vector<int> cols, weights;
    // The tables are refilled on every call and keep their capacity, so a thread reallocates only
    // for a wider target than before.
    cols.resize(static_cast<size_t>(w)), weights.resize(static_cast<size_t>(w));
    // Starts at the first inner column; the loop then advances fp on inner columns only.
    int fp = ax.start + ax.leftPad * ax.step;
    for (int i = 0; i < w; ++i) {
        if (i < ax.leftPad) {
            cols[static_cast<size_t>(i)] = 0, weights[static_cast<size_t>(i)] = 0;
        } else if (i >= w - ax.rightPad) {
            cols[static_cast<size_t>(i)] = src.w - 1, weights[static_cast<size_t>(i)] = 0;
        } else {
            cols[static_cast<size_t>(i)] = static_cast<int>(static_cast<uint32_t>(fp) >> 16);
            weights[static_cast<size_t>(i)] = Frac(fp);
            fp += ax.step;
        }
    }
    const uint32_t* base = Row(image.pixels, image.pitch, src.y) + src.x;
    // Unlike fp, this position also advances through padded rows, where the row taken from it is
    // replaced below.
    int fpy = ay.start + j0 * ay.step;
    for (int j = j0; j < j1; ++j, fpy += ay.step) {
        const bool inside = !(j < ay.leftPad || j > h - 1 - ay.rightPad);
        int row = static_cast<int>(static_cast<uint32_t>(fpy) >> 16), fh0 = Frac(fpy);
        // A padded row may have a negative position, whose unsigned shift gives a meaningless
        // index, so the edge row is used with no weight for a neighbour.
        if (!inside) row = j < ay.leftPad ? 0 : src.h - 1, fh0 = 0;
        const uint32_t* r0 = Row(base, image.pitch, row);
        // Only an inner row is sure to have a row below it; a padded one reads the same row twice.
        const uint32_t* r1 = inside ? Row(base, image.pitch, row + 1) : r0;
        const uint32_t fh1 = static_cast<uint32_t>(kFracOne - fh0), f0 = static_cast<uint32_t>(fh0);
        uint32_t* o = Row(out, outPitch, j - j0);
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i vh1 = _mm_set1_epi16(static_cast<short>(fh1)),
                      vh0 = _mm_set1_epi16(static_cast<short>(f0));
        for (int i = 0; i < w; ++i) {
            const int c = cols[static_cast<size_t>(i)];
            const int fw = weights[static_cast<size_t>(i)];
            // The neighbour only counts with a weight; an edge column has none (and may have no neighbour).
            __m128i top, bottom;
            if (fw) {
                top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + c));
                bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + c));
            } else {
                top = _mm_shuffle_epi32(_mm_cvtsi32_si128(static_cast<int>(r0[c])), 0);
                bottom = _mm_shuffle_epi32(_mm_cvtsi32_si128(static_cast<int>(r1[c])), 0);
            }
            // Down first (16-bit sums), then across (32-bit), shifted once: the scaler's own rounding.
            const __m128i k = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top, zero), vh1),
                                            _mm_mullo_epi16(_mm_unpacklo_epi8(bottom, zero), vh0));
            // The low half of k holds the left pixel and the high half its neighbour; interleaving
            // puts both values of a channel side by side for the multiply-add.
            const __m128i pairs = _mm_unpacklo_epi16(k, _mm_srli_si128(k, 8));
            const __m128i sum = _mm_madd_epi16(pairs, _mm_set1_epi32((fw << 16) | (kFracOne - fw)));
            // Two 7-bit weights make 14 bits to remove. Values 100 and 200, equal in both rows,
            // with a column weight of 32 give (12800 * 96 + 25600 * 32) >> 14 = 125.
            const __m128i v = _mm_srli_epi32(sum, 14);
            o[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(v, v), zero)));
        }
#else
        for (int i = 0; i < w; ++i) {
            const int c = cols[static_cast<size_t>(i)];
            const uint32_t fw = static_cast<uint32_t>(weights[static_cast<size_t>(i)]), fw0 = kFracOne - fw;
            const uint32_t a0 = r0[c], b0 = r1[c];
            // The neighbour only counts with a weight; an edge column has none (and may have no neighbour).
            const uint32_t a1 = fw ? r0[c + 1] : 0, b1 = fw ? r1[c + 1] : 0;
            uint32_t px = 0;
            // Handles the four bytes alike, alpha included, with the same weights and single shift
            // as the vector branch.
            for (int shift = 0; shift < 32; shift += 8) {
                const uint32_t v0 = ((a0 >> shift) & 255) * fh1 + ((b0 >> shift) & 255) * f0;
                const uint32_t v1 = ((a1 >> shift) & 255) * fh1 + ((b1 >> shift) & 255) * f0;
                px |= std::min((v0 * fw0 + v1 * fw) >> 14, 255u) << shift;
            }
            o[i] = px;
        }
#endif
    }
}

// Ignores the clip, the band and blending. out must hold w * h pixels without gaps between rows,
// both sizes must be positive, and src must lie inside the image.
void Compositor::Scale(const Image& image, Box src, uint32_t* out, int w, int h) {
    Stretch(image, src, out, w * 4, w, h, 0, h);
}

void Compositor::Copy(const Image& image, Box src, Box dst, Blend blend, Tint tint) {
    // Only the source is trimmed to the image; dst keeps its size, so what is left of the source
    // is spread over all of it.
    src = Intersect(src, {0, 0, image.w, image.h});
    if (Empty(src) || Empty(dst) || !image.pixels) return;
    if (src.w == dst.w && src.h == dst.h) {
        UpperBlit(image, src, dst, blend, tint);
        return;
    }
    // AxisOf shifts lengths left by 16 in 32 bits, so longer sides are refused and nothing is
    // drawn.
    if (src.w > 0xFFFF || src.h > 0xFFFF || dst.w > 0xFFFF || dst.h > 0xFFFF) return;
    const bool plain =
        blend == Blend::None && tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    if (dst.x < 0 || dst.y < 0 || dst.x + dst.w > w_ || dst.y + dst.h > h_) {
        // Past the frame's edge: scaled whole first, then cut like a plain copy, so the cut keeps proportion.
        // Only the rows the clip and the band let through are made.
        const Box seen = Intersect(Intersect(dst, clip_), {0, band0_, w_, band1_ - band0_});
        if (Empty(seen)) return;
        // Rows are counted from the top of dst: with dst.y -20 and visible rows 0 to 30, rows 20
        // to 50 are scaled. Row 0 of scratch_ is then row j0 of the picture, which is why it is
        // drawn at dst.y + j0.
        const int j0 = seen.y - dst.y, j1 = j0 + seen.h;
        // Full width but only the needed rows; UpperBlit cuts the columns.
        scratch_.resize(static_cast<size_t>(dst.w) * static_cast<size_t>(j1 - j0));
        Stretch(image, src, scratch_.data(), dst.w * 4, dst.w, dst.h, j0, j1);
        UpperBlit({scratch_.data(), dst.w * 4, dst.w, j1 - j0}, {0, 0, dst.w, j1 - j0},
                  {dst.x, dst.y + j0, dst.w, j1 - j0}, blend, tint);
        return;
    }
    // Cut to the clip in source and target together, rounded as the scaled blit rounds.
    const double sw = static_cast<double>(dst.w) / src.w, sh = static_cast<double>(dst.h) / src.h;
    double dx0 = dst.x, dy0 = dst.y, dx1 = dx0 + dst.w, dy1 = dy0 + dst.h;
    double sx0 = src.x, sy0 = src.y, sx1 = sx0 + src.w, sy1 = sy0 + src.h;
    // Measured from the clip's corner, the cuts below compare with 0 and the clip's size; the
    // offset is added back afterwards.
    dx0 -= clip_.x, dx1 -= clip_.x, dy0 -= clip_.y, dy1 -= clip_.y;
    // Target pixels cut away are turned into source pixels by the scale. For 10 pixels drawn 40
    // wide at x 0 with a clip from 10 to 30, the source range becomes 2.5 to 7.5.
    if (dx0 < 0) sx0 -= dx0 / sw, dx0 = 0;
    if (dx1 > clip_.w) sx1 -= (dx1 - clip_.w) / sw, dx1 = clip_.w;
    if (dy0 < 0) sy0 -= dy0 / sh, dy0 = 0;
    if (dy1 > clip_.h) sy1 -= (dy1 - clip_.h) / sh, dy1 = clip_.h;
    dx0 += clip_.x, dx1 += clip_.x, dy0 += clip_.y, dy1 += clip_.y;
    auto round = [](double v) { return static_cast<int>(std::round(v)); };
    // The size is rounded from the difference, not from the rounded edges, so the box can pass the
    // image by a pixel: 2.5 to 10 gives start 3 and width 8, which ends at 11. The intersection
    // below trims that.
    Box fs{round(sx0), round(sy0), round(sx1 - sx0), round(sy1 - sy0)};
    Box fd{round(dx0), round(dy0), round(dx1 - dx0), round(dy1 - dy0)};
    fs = Intersect(fs, {0, 0, image.w, image.h});
    fd = Intersect(fd, clip_);
    // A sliver whose source part rounds to zero pixels is not drawn.
    if (Empty(fs) || Empty(fd)) return;
    int j0 = 0, j1 = 0;
    // The band is applied only after the boxes are final, so every band scales with the same
    // layout; cutting earlier would change the scale per band and show seams.
    BandRows(fd, j0, j1);
    if (j1 <= j0) return;
    if (plain) {
        // Stretch writes row j0 first, so the pointer starts at that row of the target.
        Stretch(image, fs, Row(pixels_, pitch_, fd.y + j0) + fd.x, pitch_, fd.w, fd.h, j0, j1);
        return;
    }
    // Holds only the band's rows, so the blit starts at fd.y + j0. Those rows already lie inside
    // the clip and the band, and Blit can be called without UpperBlit.
    scratch_.resize(static_cast<size_t>(fd.w) * static_cast<size_t>(j1 - j0));
    Stretch(image, fs, scratch_.data(), fd.w * 4, fd.w, fd.h, j0, j1);
    Blit(scratch_.data(), fd.w * 4, fd.x, fd.y + j0, fd.w, j1 - j0, blend, tint);
}

}  // namespace engine
