/*
 * Checks how labels measure and wrap their text with a real font, and how fitters and vertical
 * groups turn those measures into sizes. Expected heights are taken from the text system itself,
 * as the height of one line in the label's own style, so no pixel value of a particular font is
 * written down. The layout tests force a rebuild after each change and before reading sizes,
 * without stepping frames. The last test goes down to SDL_ttf, because outlined and plain text use
 * one font object.
 */
#include <SDL_ttf.h>

#include <filesystem>

#include "engine/render/Font.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestBase.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace uitest {
namespace {

using engine::ContentSizeFitter;
using engine::LayoutRebuilder;

class Labels : public UiTest {
  protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so a machine without
        // the font reports a skip and not a failure. gtest still calls TearDown afterwards.
        if (!std::filesystem::exists(engine::Font::kDefaultPath))
            GTEST_SKIP() << "no font at " << engine::Font::kDefaultPath;
        UiTest::SetUp();
    }
    // The height of 10 is only a starting value, less than a line at size 32, so a fitter or group
    // that does nothing shows up in the size checks.
    engine::Text* Label(const std::string& s, float width, GameObject* parent = nullptr) {
        GameObject* o = Widget("Label", {0, 0}, {width, 10}, parent);
        auto* t = o->AddComponent<engine::Text>();
        t->SetText(s);
        t->SetFontSize(32);
        return t;
    }
    static float OneLine(engine::Text* t) { return engine::TextRenderer::Layout("A", t->style()).height; }
};

// Pairs of language tag and sentence. Tests also pick sentences by index, 0 for English and 1 for
// Korean, so the order matters. The Japanese one has no spaces, so it can wrap only by breaking
// between characters.
const char* const kSentences[][2] = {
    {"en", "The quick brown fox jumps over the lazy dog, again and again."},
    {"ko", "다람쥐 헌 쳇바퀴에 타고파, 다람쥐 헌 쳇바퀴에 타고파."},
    {"ja", "いろはにほへとちりぬるをわかよたれそつねならむ"},
};

TEST_F(Labels, LongTextWrapsWithinItsWidthInEveryLanguage) {
    for (auto& [lang, sentence] : kSentences) {
        SCOPED_TRACE(lang);
        engine::Text* t = Label(sentence, 300);
        EXPECT_GT(t->preferredWidth(), 300) << "unwrapped, it is wider than the label";
        const engine::TextLayout& layout = t->layout();
        ASSERT_GE(layout.lineCount, 2);
        // Checks the right edge of each run, not just its width, as a run may start part of the
        // way along a line. The half unit allows for rounding.
        for (const engine::TextRun& r : layout.runs) EXPECT_LE(r.x + r.width, 300.5f) << r.text;
        EXPECT_FLOAT_EQ(t->preferredHeight(), layout.height);
        EXPECT_GE(t->preferredHeight(), 2 * OneLine(t) - 0.5f);
    }
}

TEST_F(Labels, AFitterSizesALabelToItsWrappedLinesOrToOneLine) {
    engine::Text* t = Label(kSentences[0][1], 300);
    auto* fit = t->gameObject()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(t->gameObject());
    const Vec2 wrapped = t->transform().size();
    EXPECT_FLOAT_EQ(wrapped.x, 300);
    EXPECT_FLOAT_EQ(wrapped.y, t->layout().height);
    EXPECT_GE(t->layout().lineCount, 2);

    t->SetText("Short");
    LayoutRebuilder::ForceRebuildLayoutImmediate(t->gameObject());
    EXPECT_FLOAT_EQ(t->transform().size().y, OneLine(t)) << "shrinks back to one line";

    t->SetText(kSentences[0][1]);
    // The width has to be settled before the height. If the height were taken first, it would come
    // from lines still wrapped at 300 and not from the single line that fits the new width.
    fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(t->gameObject());
    EXPECT_FLOAT_EQ(t->transform().size().x, t->preferredWidth());
    EXPECT_EQ(t->layout().lineCount, 1);
    EXPECT_FLOAT_EQ(t->transform().size().y, OneLine(t));
}

TEST_F(Labels, AListOfLabelsGivesEachRowItsWrappedHeight) {
    GameObject* list = Widget("List", {0, 0}, {300, 10});
    auto* v = list->AddComponent<engine::VerticalLayoutGroup>();
    v->childControlWidth = v->childControlHeight = true;
    v->childForceExpandHeight = false;
    list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // Wrapped at its own width of 10 the sentence would be far taller. The group has to widen the
    // row to 300 before it asks for the height.
    engine::Text* longOne = Label(kSentences[1][1], 10, list);  // the list sets the width first
    engine::Text* shortOne = Label("OK", 10, list);
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    EXPECT_FLOAT_EQ(longOne->transform().size().x, 300);
    EXPECT_GE(longOne->layout().lineCount, 2);
    EXPECT_FLOAT_EQ(longOne->transform().size().y, longOne->preferredHeight());
    EXPECT_FLOAT_EQ(shortOne->transform().size().y, OneLine(shortOne));
    // An exact sum, so it holds only while the group adds no spacing or padding.
    EXPECT_FLOAT_EQ(list->transform().size().y, longOne->preferredHeight() + OneLine(shortOne));
}

// An outline shares the font of its size and weight; drawing one must not change how plain text of that size
// measures.
TEST_F(Labels, AnOutlineSharesItsFontAndLeavesPlainMeasuresAlone) {
    engine::Text* t = Label("Outlined 123", 0);
    const engine::TextLayout before = engine::TextRenderer::Layout(t->text(), t->style());
    // Size and weight match the label's, so this is the very font that plain text uses, now left
    // with an outline of 3. The Layout call below has to clear that before it measures.
    TTF_Font* outlined = engine::Font::Get("", 32, t->style().bold, 3);
    ASSERT_NE(outlined, nullptr);
    EXPECT_EQ(TTF_GetFontOutline(outlined), 3);
    int w = 0, h = 0;
    ASSERT_EQ(TTF_SizeUTF8(outlined, "Outlined 123", &w, &h), 0);
    EXPECT_GT(static_cast<float>(w), before.width) << "the outline widens the glyphs it draws";
    const engine::TextLayout after = engine::TextRenderer::Layout(t->text(), t->style());
    EXPECT_FLOAT_EQ(after.width, before.width);
    EXPECT_FLOAT_EQ(after.height, before.height);
    // Returns the same pointer as outlined and resets its outline to 0, so the checks that need
    // the outline of 3 have to come before this call.
    TTF_Font* plain = engine::Font::Get("", 32, t->style().bold);
    EXPECT_EQ(plain, outlined);
    EXPECT_EQ(TTF_GetFontOutline(plain), 0);
}

}  // namespace
}  // namespace uitest
