/*
 * Lays out styled text and draws it as textured quads, with one texture per run. Layout parses the
 * text into spans, cuts these into atoms, fills lines greedily, then merges atoms back into
 * positioned runs; Draw places that block in a rectangle and fetches the run textures through
 * Glyphs. The textures sit in one process-wide cache keyed by text and font settings, not colour,
 * and age only when Trim is called. Nothing here takes a lock, so calls that touch the cache must
 * not overlap.
 */
#include "engine/render/TextRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <tuple>

#include "engine/render/Font.h"
#include "engine/render/RichText.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// --- UTF-8 ---

size_t CodepointLength(unsigned char lead) {
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes; 0xE4 >> 4 is
    // 0xE, so three.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // a stray continuation byte stands alone
}

// Joins the payload bits of the `len` bytes at `i`: E4 B8 AD gives 0x4E2D. A sequence running past
// the end gives U+FFFD, the replacement character.
uint32_t Decode(std::string_view s, size_t i, size_t len) {
    auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i + k])); };
    if (i + len > s.size()) return 0xFFFD;
    switch (len) {
        case 1:
            return b(0);
        case 2:
            return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        case 3:
            return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        default:
            return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    }
}

// Scripts written without spaces between words wrap per character. Korean puts spaces between words and
// reads badly split inside one, so Hangul wraps at spaces like Latin text.
bool BreaksAnywhere(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// --- layout ---

struct SpanFont {
    TTF_Font* font;
    int size;
    bool bold;
};

float TextWidth(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

// A piece of a line that is measured as a whole: a word (or the part of one inside one span), a space, a
// single CJK character, or a line break.
struct Atom {
    std::string text;
    int span;
    float width = 0;
    bool breakBefore = false;  // a line may start here
    bool space = false, newline = false;
};

// Cuts the spans into atoms, leaving widths at zero for Layout to fill in. breakHere carries over
// between spans, so "ab" followed by "cd" in another colour gives two atoms, the second with
// breakBefore false, and BreakLines treats them as one word.
std::vector<Atom> Atomise(const std::vector<RichSpan>& spans) {
    std::vector<Atom> out;
    bool breakHere = true;  // whether a line may start before the next character
    for (size_t si = 0; si < spans.size(); ++si) {
        const int span = static_cast<int>(si);
        std::string_view t = spans[si].text;
        for (size_t i = 0; i < t.size();) {
            const size_t len = std::min(CodepointLength(static_cast<unsigned char>(t[i])), t.size() - i);
            const uint32_t c = Decode(t, i, len);
            std::string ch(t.substr(i, len));
            i += len;
            if (c == '\n') {
                out.push_back({"", span, 0, true, false, true});
                breakHere = true;
            } else if (c == ' ' || c == '\t' || c == 0x3000) {
                // U+3000, the ideographic space, has to be caught in this branch: BreaksAnywhere
                // covers it too and would stop it being trimmed at line ends.
                out.push_back({std::move(ch), span, 0, true, true, false});
                breakHere = true;
            } else if (BreaksAnywhere(c)) {
                out.push_back({std::move(ch), span, 0, true, false, false});
                breakHere = true;
            } else {
                // Inside a word: a colour change splits the atom but not the word.
                if (!breakHere && out.back().span == span)
                    out.back().text += ch;
                else
                    out.push_back({std::move(ch), span, 0, breakHere, false, false});
                breakHere = false;
            }
        }
    }
    return out;
}

// Splits `a` after as many characters as fit in `room` (at least one, so a line always makes progress).
std::pair<Atom, Atom> SplitToFit(const Atom& a, TTF_Font* font, float room) {
    // Bytes that fit so far, ending on a character boundary. The width test is skipped while this
    // is 0, so the first character goes in however narrow `room` is.
    size_t cut = 0;
    for (size_t i = 0; i < a.text.size();) {
        size_t next = i + std::min(CodepointLength(static_cast<unsigned char>(a.text[i])), a.text.size() - i);
        if (cut > 0 && TextWidth(font, a.text.substr(0, next)) > room) break;
        cut = i = next;
    }
    Atom head = a, tail = a;
    head.text = a.text.substr(0, cut);
    tail.text = a.text.substr(cut);
    head.width = TextWidth(font, head.text);
    tail.width = TextWidth(font, tail.text);
    tail.breakBefore = true;
    return {head, tail};
}

// Greedy line filling: an atom that overflows moves to the next line together with the rest of its word;
// a word longer than a whole line is cut between characters.
std::vector<std::vector<Atom>> BreakLines(std::vector<Atom> atoms, const std::vector<SpanFont>& fonts,
                                          bool wrap, float maxWidth) {
    std::vector<std::vector<Atom>> lines;
    std::vector<Atom> cur;
    float curW = 0;
    bool wrapped = false;
    // Closes the current line. Trailing spaces go first, so they add nothing to its width and
    // cannot shift centred or right-aligned text.
    auto finish = [&](bool byWrap) {
        while (!cur.empty() && cur.back().space) curW -= cur.back().width, cur.pop_back();
        lines.push_back(std::move(cur));
        cur.clear();
        curW = 0;
        wrapped = byWrap;
    };
    std::deque<Atom> pending(std::make_move_iterator(atoms.begin()), std::make_move_iterator(atoms.end()));
    while (!pending.empty()) {
        Atom a = std::move(pending.front());
        pending.pop_front();
        if (a.newline) {
            finish(false);
            continue;
        }
        if (a.space && cur.empty() && wrapped) continue;  // no leading space on a wrapped line
        // Spaces may overhang, as `finish` trims them. With maxWidth 100, a word of 60, a space of
        // 5 and a word of 40 come to 105, so the second word moves down and the space is dropped.
        if (!wrap || a.space || curW + a.width <= maxWidth) {
            curW += a.width;
            cur.push_back(std::move(a));
            continue;
        }
        // `a` overflows. Find where its word starts on this line.
        size_t start = cur.size();
        // Walks back over pieces that cannot open a line, then steps once more onto the one that
        // can, so `start` is the index of the word's first piece. When `a` itself may open a line,
        // no earlier piece has to move.
        if (!a.breakBefore) {
            while (start > 0 && !cur[start - 1].breakBefore) --start;
            if (start > 0) --start;
        }
        // With nothing but spaces ahead of the word, or nothing at all, the word is cut here. This
        // is what ends the loop for a word wider than maxWidth: once moved to a fresh line it is
        // not moved again.
        const bool alone = std::all_of(cur.begin(), cur.begin() + static_cast<std::ptrdiff_t>(start),
                                       [](const Atom& x) { return x.space; });
        if (!alone) {
            // The word, with its pieces already on this line, moves to the next one.
            pending.push_front(std::move(a));
            // Taken from the back, so that the pieces end up in reading order in `pending`, ahead
            // of `a`.
            for (size_t k = cur.size(); k > start; --k) {
                curW -= cur[k - 1].width;
                pending.push_front(std::move(cur[k - 1]));
            }
            cur.resize(start);
        } else {
            auto [head, tail] = SplitToFit(a, fonts[static_cast<size_t>(a.span)].font, maxWidth - curW);
            cur.push_back(std::move(head));
            if (!tail.text.empty()) pending.push_front(std::move(tail));
        }
        finish(true);
    }
    // Empty text gives one empty line, and text ending in a newline gets an empty last line. None
    // is added when the text ran out exactly at a wrap.
    if (!cur.empty() || lines.empty() || !wrapped) finish(false);
    return lines;
}

// --- glyph textures ---

using GlyphKey = std::tuple<std::string, std::string, int, bool, int>;  // text, font, size, bold, outline
struct GlyphEntry {
    std::unique_ptr<Texture> texture;
    uint64_t lastUsed = 0;
};
struct GlyphCache {
    std::map<GlyphKey, GlyphEntry> entries;
    uint64_t frame = 0;
};
GlyphCache& Cache() {
    static GlyphCache c;
    return c;
}

// Finds a run's texture or renders it. Glyphs are rendered white, so one texture serves all
// colours and the tint comes with the quad. The pointer belongs to the cache and lasts until Trim
// drops the entry or ClearCache runs.
const Texture* Glyphs(const TextRun& run, const std::string& font, int outline) {
    GlyphCache& c = Cache();
    GlyphKey key{run.text, font, run.size, run.bold, outline};
    auto it = c.entries.find(key);
    if (it == c.entries.end()) {
        // Rendered again if ever needed, so the pixels are not kept beside their upload.
        auto render = [text = run.text, font, size = run.size, bold = run.bold, outline]() -> SDL_Surface* {
            TTF_Font* f = Font::Get(font, size, bold, outline);
            SDL_Surface* s = f ? TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})
                               : nullptr;
            if (!s || s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
            return rgba;
        };
        GlyphEntry e;
        e.texture = Texture::FromSurface(render(), render);
        it = c.entries.emplace(std::move(key), std::move(e)).first;
    }
    it->second.lastUsed = c.frame;
    return it->second.texture.get();
}

}  // namespace

// Run positions are measured from the layout's top-left, with y growing downward. A maxWidth of 0
// or less turns wrapping off whatever the style says. Without a base font the result is a default
// TextLayout.
TextLayout TextRenderer::Layout(std::string_view text, const TextStyle& style, float maxWidth) {
    TextLayout out;
    TTF_Font* base = Font::Get(style.font, style.size, style.bold);
    if (!base) return out;
    std::vector<RichSpan> spans;
    if (style.richText)
        spans = RichText::Parse(text);
    else
        spans.push_back({std::string(text), std::nullopt, false, std::nullopt});
    std::vector<SpanFont> fonts;
    for (const RichSpan& sp : spans) {
        SpanFont f{nullptr, sp.size.value_or(style.size), style.bold || sp.bold};
        f.font = Font::Get(style.font, f.size, f.bold);
        if (!f.font) f = {base, style.size, style.bold};
        fonts.push_back(f);
    }
    std::vector<Atom> atoms = Atomise(spans);
    for (Atom& a : atoms)
        if (!a.newline) a.width = TextWidth(fonts[static_cast<size_t>(a.span)].font, a.text);
    const auto lines = BreakLines(std::move(atoms), fonts, style.wrap && maxWidth > 0, maxWidth);

    // Runs per line (neighbouring atoms of one span merge), measured as rendered.
    struct Line {
        std::vector<TextRun> runs;
        std::vector<int> spanOf;
        float width = 0;
    };
    std::vector<Line> built(lines.size());
    for (size_t li = 0; li < lines.size(); ++li) {
        Line& line = built[li];
        for (const Atom& a : lines[li]) {
            if (line.spanOf.empty() || line.spanOf.back() != a.span) {
                const SpanFont& f = fonts[static_cast<size_t>(a.span)];
                TextRun r;
                r.size = f.size, r.bold = f.bold, r.color = spans[static_cast<size_t>(a.span)].color;
                r.line = static_cast<int>(li);
                line.runs.push_back(std::move(r));
                line.spanOf.push_back(a.span);
            }
            line.runs.back().text += a.text;
        }
        // Measured again as whole runs, since kerning can make a run's width differ from the sum
        // of its atoms.
        for (size_t k = 0; k < line.runs.size(); ++k) {
            TTF_Font* f = fonts[static_cast<size_t>(line.spanOf[k])].font;
            line.runs[k].width = TextWidth(f, line.runs[k].text);
            line.runs[k].height = static_cast<float>(TTF_FontHeight(f));
            line.width += line.runs[k].width;
        }
        out.width = std::max(out.width, line.width);
    }
    // Lines stack down from the top; runs of one line share a baseline; lines align inside the widest.
    float top = 0;
    for (Line& line : built) {
        int ascent = 0, skip = 0;
        for (int sp : line.spanOf) {
            TTF_Font* f = fonts[static_cast<size_t>(sp)].font;
            ascent = std::max(ascent, TTF_FontAscent(f));
            skip = std::max(skip, TTF_FontLineSkip(f));
        }
        // A blank line has no runs, so the base font gives it its height.
        if (line.spanOf.empty()) ascent = TTF_FontAscent(base), skip = TTF_FontLineSkip(base);
        float x = 0;
        if (style.horizontal == HorizontalAlign::Center) x = (out.width - line.width) * 0.5f;
        if (style.horizontal == HorizontalAlign::Right) x = out.width - line.width;
        for (size_t k = 0; k < line.runs.size(); ++k) {
            TextRun& r = line.runs[k];
            r.x = x;
            // A run with a smaller ascent starts lower so that the baselines meet: ascents of 30
            // and 20 put the second run 10 down.
            r.y = top + static_cast<float>(ascent -
                                           TTF_FontAscent(fonts[static_cast<size_t>(line.spanOf[k])].font));
            x += r.width;
            out.runs.push_back(std::move(r));
        }
        top += static_cast<float>(skip) * style.lineSpacing;
    }
    out.height = top;
    out.lineCount = static_cast<int>(built.size());
    return out;
}

// The width is taken unwrapped and the height wrapped at maxWidth, so the two can describe
// different line breaks. The text is laid out twice for this.
Vec2 TextRenderer::Measure(std::string_view text, const TextStyle& style, float maxWidth) {
    const float width = Layout(text, style, 0).width;
    return {width, Layout(text, style, maxWidth).height};
}

// Pass the style the layout was made with, since horizontal alignment works in two steps: Layout
// aligns the lines within the widest one, and this aligns that whole block within `rect`.
void TextRenderer::Draw(DrawList& list, const TextLayout& layout, const TextStyle& style,
                        const Affine2& toWorld, Rect rect, Color color, DrawSort sort,
                        DrawList::Space space) {
    if (layout.runs.empty()) return;
    float left = rect.x, top = rect.y + rect.height;
    if (style.horizontal == HorizontalAlign::Center) left = rect.x + (rect.width - layout.width) * 0.5f;
    if (style.horizontal == HorizontalAlign::Right) left = rect.x + rect.width - layout.width;
    // Here y runs up and `top` is the block's upper edge: a block 40 high in a rect 100 high at y
    // 0 gets 70.
    if (style.vertical == VerticalAlign::Middle) top = rect.y + (rect.height + layout.height) * 0.5f;
    if (style.vertical == VerticalAlign::Bottom) top = rect.y + layout.height;

    auto quad = [&](const Texture* t, float x, float yTop, Color c) {
        if (!t) return;
        const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
        const Vec2 corners[4] = {toWorld.Apply({x, yTop - h}), toWorld.Apply({x, yTop}),
                                 toWorld.Apply({x + w, yTop}), toWorld.Apply({x + w, yTop - h})};
        list.AddQuad(t, corners, {0, 0, 1, 1}, c, sort, BlendMode::Alpha, space);
    };
    auto visible = [](const TextRun& r) { return r.text.find_first_not_of(" \t") != std::string::npos; };
    const std::string& font = style.font;
    if (style.outlineWidth > 0 && style.outlineColor.a > 0) {
        // Every outline first, so no outline covers a neighbouring glyph's fill.
        const Color oc = style.outlineColor.WithAlpha(style.outlineColor.a * color.a);
        const float o = style.outlineWidth;
        // The font's outline takes whole pixels, at least 1: a width of 0.4 gives 1 and 1.5 gives
        // 2. The eight-copy style below uses the unrounded width.
        const int px = std::max(1, static_cast<int>(std::lround(o)));
        for (const TextRun& r : layout.runs) {
            if (!visible(r)) continue;
            const float x = left + r.x, y = top - r.y;
            if (style.outlineStyle == OutlineStyle::Circular) {
                // An outlined rendering is larger by px on each side, so it moves up and left by
                // px to sit centred behind the fill.
                quad(Glyphs(r, font, px), x - static_cast<float>(px), y + static_cast<float>(px), oc);
            } else {
                const Texture* t = Glyphs(r, font, 0);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (dx || dy)
                            quad(t, x + static_cast<float>(dx) * o, y + static_cast<float>(dy) * o, oc);
            }
        }
    }
    for (const TextRun& r : layout.runs) {
        if (!visible(r)) continue;
        // A run's own colour replaces the caller's but still fades with it: alpha 0.5 under a
        // caller's 0.5 gives 0.25.
        const Color c = r.color ? r.color->WithAlpha(r.color->a * color.a) : color;
        quad(Glyphs(r, font, 0), left + r.x, top - r.y, c);
    }
}

// Ages the cache by one step and drops stale entries; a step is one call, not a length of time.
void TextRenderer::Trim() {
    GlyphCache& c = Cache();
    ++c.frame;
    constexpr uint64_t kKeepFrames = 600;
    constexpr size_t kMaxEntries = 4096;
    // Even over the limit, an entry used since the previous call has an age of exactly 1 and
    // stays; at 2 it goes.
    const uint64_t keep = c.entries.size() > kMaxEntries ? 1 : kKeepFrames;
    for (auto it = c.entries.begin(); it != c.entries.end();)
        it = c.frame - it->second.lastUsed > keep ? c.entries.erase(it) : std::next(it);
}

// Destroys the cached textures, so pointers that Glyphs returned earlier are dead afterwards. The
// frame counter runs on.
void TextRenderer::ClearCache() {
    Cache().entries.clear();
}

size_t TextRenderer::cachedTextureCount() {
    return Cache().entries.size();
}

}  // namespace engine
