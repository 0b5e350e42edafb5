/*
 * Finds a pictogram function by name in a table filled once from four glyph groups, then runs it
 * with a pen for the given box and colours.
 */
#include "IconPainter.h"

#include <stdexcept>

#include "BattleGlyphs.h"
#include "ControlGlyphs.h"
#include "GearGlyphs.h"
#include "GlyphPen.h"
#include "GoodsGlyphs.h"

namespace {

const GlyphTable& Glyphs() {
    static const GlyphTable table = [] {
        GlyphTable t;
        // Groups share one set of names, so a later group replaces an equal key.
        GoodsGlyphs::Register(t);
        ControlGlyphs::Register(t);
        GearGlyphs::Register(t);
        BattleGlyphs::Register(t);
        return t;
    }();
    return table;
}

}  // namespace

void IconPainter::Draw(Painter& painter, const std::string& glyph, Box box, const Colour& main,
                       const std::optional<Colour>& accent) {
    const auto it = Glyphs().find(glyph);
    if (it == Glyphs().end()) throw std::runtime_error("unknown icon glyph: " + glyph);
    GlyphPen pen{painter, box, main, accent};
    it->second(pen);
}
