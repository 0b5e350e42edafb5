/*
 * Tests text from markup to pixels: RichText::Parse splits a string into styled spans,
 * TextRenderer::Layout turns text into positioned runs on lines, and Draw puts those runs on the
 * frame. The layout and parsing tests need no renderer and look at the returned values directly.
 * The drawing tests use a small Renderable label that lays out its text anew whenever it is drawn,
 * so changing its fields and running a frame is enough. They judge the picture by counting
 * coloured pixels, which avoids depending on exact glyph shapes.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "RenderFixture.h"
#include "engine/render/Renderable.h"
#include "engine/render/RichText.h"
#include "engine/render/TextRenderer.h"

using namespace engine;
using render_test::RenderFixture;

namespace {

// The text and width of each laid-out line.
struct LineInfo {
    std::string text;
    float width = 0;
};
// Joins runs in the order they are stored, so the text reads correctly only while the layout keeps
// runs in reading order. A line's width is the right end of its furthest run, which includes any
// indent from alignment. A line without runs stays empty with width 0.
std::vector<LineInfo> Lines(const TextLayout& l) {
    std::vector<LineInfo> out(static_cast<size_t>(l.lineCount));
    for (const TextRun& r : l.runs) {
        auto& line = out[static_cast<size_t>(r.line)];
        line.text += r.text;
        line.width = std::max(line.width, r.x + r.width);
    }
    return out;
}

// Works on bytes, which leaves Korean and Japanese whole: in UTF-8 a space byte never occurs
// inside a longer character.
std::string Without(std::string s, char c) {
    s.erase(std::remove(s.begin(), s.end(), c), s.end());
    return s;
}

TEST(TextLayoutTest, WrapsWithinTheWidthWithoutLosingText) {
    struct Case {
        const char* name;
        std::string text;
        float width;
        bool wordsIntact;  // every break falls on a space
    };
    const Case cases[] = {
        {"english words", "The quick brown fox jumps over the lazy dog and keeps on running far away", 260,
         true},
        {"korean", "오늘은 정말 좋은 날씨입니다 모두 함께 밖으로 나가서 놀아요 그리고 맛있는 것도 먹어요",
         200, false},
        {"korean without spaces", "가나다라마바사아자차카타파하가나다라마바사", 150, false},
        {"japanese", "きょうはとてもいいてんきですね。みんなでそとへいきましょう。", 180, false},
        {"word longer than the line", "Supercalifragilisticexpialidocious", 90, false},
    };
    TextStyle style;
    style.size = 24;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayout layout = TextRenderer::Layout(c.text, style, c.width);
        // Each case has to wrap, or the checks on its breaks would prove nothing.
        ASSERT_GT(layout.lineCount, 1);
        std::string joined;
        for (const LineInfo& line : Lines(layout)) {
            EXPECT_LE(line.width, c.width) << line.text;
            EXPECT_FALSE(line.text.empty());
            EXPECT_NE(line.text.front(), ' ');
            EXPECT_NE(line.text.back(), ' ');
            // A break at a space swallows that space, so one is put back between lines before
            // comparing with the source.
            if (c.wordsIntact && !joined.empty()) joined += ' ';
            joined += line.text;
        }
        // Where breaks may also fall inside a word, there is no telling which ones swallowed a
        // space, so both sides are compared without spaces.
        if (c.wordsIntact)
            EXPECT_EQ(joined, c.text);
        else
            EXPECT_EQ(Without(joined, ' '), Without(c.text, ' '));
        EXPECT_LE(layout.width, c.width);
        // Unwrapped, it is one line.
        EXPECT_EQ(TextRenderer::Layout(c.text, style, 0).lineCount, 1);
    }
}

TEST(TextLayoutTest, PreferredHeightGrowsWithLines) {
    TextStyle style;
    style.size = 20;
    const std::string text = "one two three four five six seven eight nine ten eleven twelve";
    const Vec2 wide = TextRenderer::Measure(text, style, 2000);
    const Vec2 mid = TextRenderer::Measure(text, style, 250);
    const Vec2 narrow = TextRenderer::Measure(text, style, 100);
    // Only the height depends on the width passed in; x stays the length of the text on one line.
    EXPECT_EQ(wide.x, mid.x);  // the preferred width is the unwrapped one
    EXPECT_LT(wide.y, mid.y);
    EXPECT_LT(mid.y, narrow.y);
    const TextLayout one = TextRenderer::Layout("x", style);
    const TextLayout lines = TextRenderer::Layout(text, style, 100);
    EXPECT_NEAR(lines.height, one.height * static_cast<float>(lines.lineCount), 0.01f);
    // The whole line height is scaled, the last line's too. If only the gaps between lines grew,
    // the result would fall one line short of double.
    style.lineSpacing = 2;
    EXPECT_NEAR(TextRenderer::Layout(text, style, 100).height, lines.height * 2, 0.01f);
}

TEST(TextLayoutTest, LineBreaksAndAlignment) {
    TextStyle style;
    style.size = 20;
    EXPECT_EQ(TextRenderer::Layout("a\nb<br>c", style).lineCount, 3);
    EXPECT_EQ(TextRenderer::Layout("%\nOFF", style).lineCount, 2);
    // A trailing break opens an empty second line, and an empty string still has one line, so both
    // keep their height.
    EXPECT_EQ(TextRenderer::Layout("end\n", style).lineCount, 2);
    EXPECT_EQ(TextRenderer::Layout("", style).lineCount, 1);
    // Without rich text the tag is plain characters and breaks nothing.
    style.richText = false;
    EXPECT_EQ(TextRenderer::Layout("a<br>b", style).lineCount, 1);

    style.richText = true;
    style.horizontal = HorizontalAlign::Center;
    TextLayout l = TextRenderer::Layout("a much longer line\nshort", style);
    auto lines = Lines(l);
    ASSERT_EQ(lines.size(), 2u);
    // The last run is the short line. No width was given, so lines align within the widest one: in
    // a block 150 wide, a run of 50 would start at 50 when centred and at 100 when right-aligned.
    const TextRun& shortRun = l.runs.back();
    EXPECT_NEAR(shortRun.x, (l.width - shortRun.width) / 2, 0.5f);
    style.horizontal = HorizontalAlign::Right;
    l = TextRenderer::Layout("a much longer line\nshort", style);
    EXPECT_NEAR(l.runs.back().x + l.runs.back().width, l.width, 0.5f);
}

TEST(TextLayoutTest, SizeTagsShareTheBaselineAndGrowTheLine) {
    TextStyle style;
    style.size = 20;
    const TextLayout plain = TextRenderer::Layout("ab", style);
    const TextLayout mixed = TextRenderer::Layout("a<size=40>b</size>", style);
    ASSERT_EQ(mixed.runs.size(), 2u);
    EXPECT_GT(mixed.height, plain.height);
    // Run y grows downwards and is not the baseline itself, or the two values would be equal.
    EXPECT_GT(mixed.runs[0].y, mixed.runs[1].y);  // the small run sits lower to share the baseline
    EXPECT_EQ(mixed.runs[1].size, 40);
}

TEST(TextLayoutTest, MissingFontLogsOnceAndLaysOutNothing) {
    std::vector<std::string> errors;
    // The sink holds a reference to the local vector, so the old one must be put back before the
    // test ends. Only EXPECT checks stand in between, as an ASSERT would return early and leave
    // the sink dangling.
    auto old = SetLogSink([&](LogLevel, std::string_view m) { errors.emplace_back(m); });
    TextStyle style;
    style.font = "/no/such/font_for_layout_test.ttf";
    EXPECT_TRUE(TextRenderer::Layout("hello", style).runs.empty());
    EXPECT_TRUE(TextRenderer::Layout("hello again", style, 100).runs.empty());
    EXPECT_EQ(TextRenderer::Measure("hello", style), Vec2(0, 0));
    SetLogSink(old);
    // The sink takes messages of every level, so only those naming the font are counted: three
    // failed calls, one message.
    EXPECT_EQ(std::count_if(
                  errors.begin(), errors.end(),
                  [](const std::string& e) { return e.find("font_for_layout_test") != std::string::npos; }),
              1);
}

TEST(RichTextTest, ParsesColourSpans) {
    struct Case {
        const char* text;
        std::vector<RichSpan> spans;
    };
    const Color red = Color::FromRGBA8(255, 0, 0), white = Color::White(),
                orange = Color::FromRGBA8(255, 165, 0);
    const Color teal = Color::FromRGBA8(0x21, 0x26, 0x3A), half = Color::FromRGBA8(0x10, 0x20, 0x30, 0x80);
    // Span fields are text, colour, bold and size; an absent colour is nullopt. Closing a nested
    // tag returns to the outer one, which is why "c" is orange again. An eight-digit colour ends
    // in alpha, tag names ignore case, and a tag left open lasts to the end of the text.
    const Case cases[] = {
        {"plain", {{"plain"}}},
        {"<color=#FF0000>hot</color> cold", {{"hot", red}, {" cold"}}},
        {"{0}<color=white>/{1}</color>", {{"{0}"}, {"/{1}", white}}},
        {"<color=orange>a<color=#21263A>b</color>c</color>", {{"a", orange}, {"b", teal}, {"c", orange}}},
        {"<color=#10203080>x</color>", {{"x", half}}},
        {"<COLOR=Red>x</COLOR>", {{"x", red}}},
        {"<b>bold</b> no", {{"bold", std::nullopt, true}, {" no"}}},
        {"<size=40>big</size>", {{"big", std::nullopt, false, 40}}},
        {"a<br>b", {{"a\nb"}}},
        // Not tags: kept as typed.
        {"1 < 2 > 0", {{"1 < 2 > 0"}}},
        {"<color=nocolour>x</color>", {{"<color=nocolour>x</color>"}}},
        {"</color>x", {{"</color>x"}}},
        {"<i>x</i>", {{"<i>x</i>"}}},
        {"<size=abc>x", {{"<size=abc>x"}}},
        {"<size=99999>x", {{"<size=99999>x"}}},
        {"<<b>x</b>", {{"<"}, {"x", std::nullopt, true}}},
        {"<color=#FF0000>open", {{"open", red}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RichText::Parse(c.text), c.spans);
    }
}

// Draws one label over the whole 200 x 200 frame (1 label unit = 1 pixel).
class TextDrawTest : public RenderFixture {
  protected:
    struct Label : Renderable {
        std::string text;
        TextStyle style;
        Color color = Color::Red();
        void Draw(DrawList& list) override {
            // The wrap width equals the width of the rect passed to Draw, and the 0.01 scale turns
            // 200 label units into the view's 2 world units.
            TextLayout l = TextRenderer::Layout(text, style, 200);
            TextRenderer::Draw(list, l, style, Affine2::TRS({0, 0}, 0, {0.01f, 0.01f}),
                               {-100, -100, 200, 200}, color, list.scopeSort());
        }
    };
    Label* MakeLabel(std::string text) {
        auto* l = GameObject::Create("label")->AddComponent<Label>();
        l->text = std::move(text);
        l->style.size = 40;
        return l;
    }
    // Counts lit pixels by their dominant colour in the frame, by half (left/right).
    std::map<std::string, int> Count(bool rightHalfOnly = false) {
        // The limits skip blended edge pixels, which count only as "lit". Red, green and blue
        // pixels are counted as "lit" too. A key appears only once a pixel matched, so reading a
        // missing one with [] gives 0 while at() throws.
        std::map<std::string, int> n;
        for (int y = 0; y < 200; ++y)
            for (int x = rightHalfOnly ? 100 : 0; x < 200; ++x) {
                render_test::Px p = PixelAt(x, y);
                if (p.r > 128 && p.g < 64 && p.b < 64) ++n["red"];
                if (p.g > 128 && p.r < 64 && p.b < 64) ++n["green"];
                if (p.b > 128 && p.r < 64 && p.g < 64) ++n["blue"];
                if (p.r + p.g + p.b > 0) ++n["lit"];
            }
        return n;
    }
};

TEST_F(TextDrawTest, DrawsTintedRunsAlignedInTheRect) {
    MakeView(200, 200);
    Label* l = MakeLabel("Hi <color=#00FF00>ok</color>");
    Runtime::Frame(1.0 / 60);
    auto n = Count();
    EXPECT_GT(n["red"], 20);
    EXPECT_GT(n["green"], 20);

    l->text = "Hi";
    l->style.horizontal = HorizontalAlign::Right;
    Runtime::Frame(1.0 / 60);
    n = Count();
    EXPECT_GT(n["lit"], 20);
    // Equal counts for the half and the whole frame mean that no lit pixel lies left of the
    // middle.
    EXPECT_EQ(Count(true)["lit"], n["lit"]);  // everything in the right half
    l->style.horizontal = HorizontalAlign::Left;
    Runtime::Frame(1.0 / 60);
    EXPECT_EQ(Count(true)["lit"], 0);
}

TEST_F(TextDrawTest, OutlinesDrawBehindInTheirColour) {
    MakeView(200, 200);
    for (OutlineStyle s : {OutlineStyle::Circular, OutlineStyle::EightDirection}) {
        SCOPED_TRACE(static_cast<int>(s));
        Label* l = MakeLabel("Outline");
        l->style.outlineWidth = 2;
        l->style.outlineColor = Color::FromRGBA8(0, 0, 255);
        l->style.outlineStyle = s;
        Runtime::Frame(1.0 / 60);
        auto n = Count();
        EXPECT_GT(n["blue"], 30);
        EXPECT_GT(n["red"], 30);  // the fill stays on top
        // The label has to be gone before the next style is drawn, or its pixels would be counted
        // again.
        GameObject::Destroy(l->gameObject());
        Runtime::ProcessDestroys();
    }
}

// Glyph pixels are not kept once uploaded: a new renderer gets them rendered again, outlines included.
TEST_F(TextDrawTest, GlyphsDrawTheSameForANewRenderer) {
    MakeView(200, 200);
    // Starts without glyphs from earlier tests, so the first frame has to render its own.
    TextRenderer::ClearCache();
    Label* l = MakeLabel("again");
    l->style.outlineWidth = 3;
    l->style.outlineColor = Color::FromRGBA8(0, 0, 255);
    l->style.outlineStyle = OutlineStyle::Circular;
    Runtime::Frame(1.0 / 60);
    const auto before = Count();
    ASSERT_GT(before.at("red"), 30);
    ASSERT_GT(before.at("blue"), 30);
    // The label and the text cache outlive the renderer, so whatever they keep must not rely on
    // the old renderer's textures.
    renderer.reset();
    MakeView(200, 200);
    Runtime::Frame(1.0 / 60);
    // Compares the red, blue and lit counts exactly, so a lost outline or a shifted fill edge
    // would show.
    EXPECT_EQ(Count(), before);
}

TEST_F(TextDrawTest, GlyphTexturesAreSharedAcrossColoursAndDroppedWhenUnused) {
    MakeView(200, 200);
    TextRenderer::ClearCache();
    Label* l = MakeLabel("cache me");
    Runtime::Frame(1.0 / 60);
    EXPECT_EQ(TextRenderer::cachedTextureCount(), 1u);
    // The colour is applied when drawing, so the same texture serves red and green and the count
    // stays at 1.
    l->color = Color::FromRGBA8(0, 255, 0);
    Runtime::Frame(1.0 / 60);
    EXPECT_EQ(TextRenderer::cachedTextureCount(), 1u);
    EXPECT_GT(Count()["green"], 20);
    l->gameObject()->SetActive(false);
    // No frame runs here and the label is off, so nothing uses the texture while Trim is called
    // often enough to let it go.
    for (int i = 0; i < 1000; ++i) TextRenderer::Trim();
    EXPECT_EQ(TextRenderer::cachedTextureCount(), 0u);
}

}  // namespace
