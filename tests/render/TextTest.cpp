// Text from UTF-8 to glyphs: broken bytes never stop a string, and lines are measured and aligned.
#include "engine/render/Utf8.h"
#include "render/RenderContext.h"

namespace Engine::Testing {
namespace {

// The loop has no step of its own: Utf8::Next moves i past what it read, so the loop ends only
// because broken bytes also move it forward. An empty string gives an empty result.
std::u32string Decode(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) out += Utf8::Next(text, i);
    return out;
}

// A broken sequence costs one replacement, not one for each byte, and a byte that may start
// something new is read again: E7 AC before b gives R and then b. ED A0 80 gives a single R for
// three bytes, while C0 AF gives two, as C0 can't lead and AF can't stand alone. The literal is
// split before "b" because b is a hex digit and would join the escape.
TEST(Utf8Test, DecodesAndReplacesWhatIsBroken) {
    constexpr char32_t R = Utf8::Replacement;
    struct Case {
        const char* What;
        std::string Bytes;
        std::u32string Expected;
    } cases[] = {
        {"ascii", "Level 1", U"Level 1"},
        {"chinese", "第1关", U"第1关"},
        {"four bytes", "\xF0\x9F\x8E\xAE", U"\U0001F3AE"},
        {"cut short at the end", "a\xE7\xAC", {U'a', R}},
        {"cut short by a new lead",
         "\xE7\xAC"
         "b",
         {R, U'b'}},
        {"stray continuation", "\x80x", {R, U'x'}},
        {"overlong", "\xC0\xAF", {R, R}},
        {"surrogate", "\xED\xA0\x80", {R}},
        {"past the last code point", "\xF4\x90\x80\x80", {R}},
        {"invalid lead", "\xFF", {R}},
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(c.Bytes), c.Expected) << c.What;
}

using TextLayoutTest = RenderTest;

TEST_F(TextLayoutTest, LinesAreMeasuredAndAligned) {
    Font& font = *s_Font;
    float one = TextLayout::LineWidth(font, "第1关");
    // Three characters must be wider than two Chinese glyphs, so the digit adds to the width too.
    EXPECT_GT(one, 2 * font.GetGlyph(U'关').Advance);
    Vec2 block = TextLayout::Measure(font, "第1关\n第1关第1关");
    // The block is as wide as its longest line, here the second, and its height counts both lines.
    EXPECT_FLOAT_EQ(block.x, TextLayout::LineWidth(font, "第1关第1关"));
    EXPECT_FLOAT_EQ(block.y, 2 * font.Height());

    // Expected pen of the first glyph, with y up and the text's anchor at zero. With a height of
    // 40 and an ascent of 30 the baselines would be -30, -10 and 10.
    struct Case {
        TextAlign Align;
        TextVerticalAlign Vertical;
        float FirstPenX, FirstBaseline;
    } cases[] = {
        {TextAlign::Left, TextVerticalAlign::Top, 0, -font.Ascent()},
        {TextAlign::Center, TextVerticalAlign::Middle, -one / 2, font.Height() / 2 - font.Ascent()},
        {TextAlign::Right, TextVerticalAlign::Bottom, -one, font.Height() - font.Ascent()},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.Align = c.Align;
        style.Vertical = c.Vertical;
        // The callback runs for every glyph, but the expectations hold for the first alone.
        bool first = true;
        TextLayout::ForEachGlyph(font, "第1关", style, [&](const Glyph&, Vec2 pen) {
            if (!first) return;
            first = false;
            EXPECT_FLOAT_EQ(pen.x, c.FirstPenX);
            EXPECT_FLOAT_EQ(pen.y, c.FirstBaseline);
        });
    }
}

// Widths in multiples of one Chinese glyph's advance (they are all as wide).
TEST_F(TextLayoutTest, WrapsAtTheWidthBetweenCodePointsKeepingPunctuationOnItsLine) {
    Font& font = *s_Font;
    const float glyph = font.GetGlyph(U'关').Advance;
    struct Case {
        const char* What;
        const char* Text;
        float Glyphs;
        const char* Wrapped;
    } cases[] = {
        {"fits", "第一关", 3.5f, "第一关"},
        {"between any two", "第一关第二关", 3.5f, "第一关\n第二关"},
        {"a comma stays on its line", "第一关，第二关", 3.5f, "第一关，\n第二关"},
        {"authored breaks stay", "第一\n第二关第三", 3.5f, "第一\n第二关\n第三"},
        {"a space at a break goes", "第一 第二", 2.5f, "第一\n第二"},
        {"narrower than one glyph", "第一", 0.5f, "第\n一"},
    };
    for (const Case& c : cases) {
        std::string wrapped;
        // A width of 3.5 glyphs has room for three, so the comma case lets its first line run to a
        // fourth glyph rather than start the next line with punctuation.
        TextLayout::Wrap(font, c.Text, c.Glyphs * glyph, wrapped);
        EXPECT_EQ(wrapped, c.Wrapped) << c.What;
    }
}

TEST_F(TextLayoutTest, MissingFontFilesAreReported) {
    // A path that can't be opened and an empty list both come back as a false result to test, not
    // as an exception.
    EXPECT_FALSE(Font::Load({"/nonexistent/font.ttf"}, 32));
    EXPECT_FALSE(Font::Load({}, 32));
}

}  // namespace
}  // namespace Engine::Testing
