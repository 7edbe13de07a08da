#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
// The block font's advances are whole pixels at size 10, which keeps the cases exact.
const Font& Blocks() { return *Font::BuiltIn(); }

TextLayout::Settings Wrapped(TextAnchor alignment = TextAnchor::UpperLeft) {
    return {10, Font::Face::Bold, alignment, true, 1};
}

UIRect InkBounds(const TextLayout& layout) {
    UIRect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Font::GlyphQuad& q : layout.glyphs())
        r = {std::min(r.xMin, q.x0), std::min(r.yMin, q.y0), std::max(r.xMax, q.x1), std::max(r.yMax, q.y1)};
    return r;
}
}  // namespace

TEST(TextLayoutWrap, BreaksAtSpacesThenInsideWordsTooLongForALine) {
    struct Case {
        const char* text;
        const char* widthOf;  // the box is as wide as this text
        int lines;
        const char* widestLine;
    };
    const Case cases[] = {
        {"hello world", "hello world", 1, "hello world"},
        {"hello world", "hello worl", 2, "world"},
        {"hello    world", "hello wo", 2, "world"},  // spaces at the break count for neither line
        {"aaaaaaaaaa", "aaaa", 3, "aaaa"},         // a word longer than the line breaks between letters
        {"one\n\none", "one one", 3, "one"},       // an empty line between two breaks
        {"", "x", 1, ""},
    };
    for (const Case& c : cases) {
        const float box = TextLayout::Measure(Blocks(), c.widthOf, Wrapped()).x;
        const TextLayout layout(Blocks(), c.text, Wrapped(), UIRect{0, 0, box, 100});
        EXPECT_EQ(layout.lineCount(), c.lines) << c.text;
        EXPECT_FLOAT_EQ(layout.width(), TextLayout::Measure(Blocks(), c.widestLine, Wrapped()).x) << c.text;
    }
}

TEST(TextLayoutAlign, PlacesTheBlockOfLinesByItsAnchor) {
    const UIRect box{100, 50, 300, 250};
    const TextLayout upperLeft(Blocks(), "HI", Wrapped(TextAnchor::UpperLeft), box);
    const TextLayout centred(Blocks(), "HI", Wrapped(TextAnchor::MiddleCenter), box);
    const TextLayout lowerRight(Blocks(), "HI", Wrapped(TextAnchor::LowerRight), box);
    const float width = upperLeft.width(), height = upperLeft.height();
    EXPECT_FLOAT_EQ(InkBounds(upperLeft).xMin, 100);
    EXPECT_NEAR(InkBounds(centred).xMin, 200 - width / 2, 1);
    EXPECT_NEAR(InkBounds(lowerRight).xMin, 300 - width, 1);
    // Capitals hang 0.2 em below the line's top (ascent 0.9 em, capital 0.7 em).
    EXPECT_FLOAT_EQ(InkBounds(upperLeft).yMin, 50 + 2);
    EXPECT_NEAR(InkBounds(centred).yMin, 150 - height / 2 + 2, 1);
    EXPECT_NEAR(InkBounds(lowerRight).yMin, 250 - height + 2, 1);
}
