/*
 * Checks how a label measures itself and what it puts into the draw list. Measuring is compared
 * with the layout code run directly on the same font, so no glyph width is written down here.
 * Drawing is judged by triangle counts, covered area and vertex order.
 */
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include "platform/ui/TextLayout.h"
#include "tests/ui/UIDrawListProbe.h"
#include "tests/ui/UIFixture.h"

namespace {
class Labels : public UITest {
protected:
    Text* MakeLabel(const std::string& text, float width) {
        Object* o = MakeWidget("label", MakeCanvas(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width, 100});
        auto* label = o->AddComponent<Text>();
        label->text = text;
        return label;
    }
};
}  // namespace

TEST_F(Labels, MeasureInReferencePixelsOnOneLineOrWrappedToTheRectangle) {
    const Font& font = *Font::Default();
    const float word = TextLayout::Measure(font, "Position", {32, Font::Face::Bold}).x;
    const float all = TextLayout::Measure(font, "Position 1/6", {32, Font::Face::Bold}).x;
    // Halfway between the two widths, so the line must break at the space whatever the font's
    // advances are.
    Text* label = MakeLabel("Position 1/6", (word + all) / 2);  // room for the word, not for both
    const Vector2 oneLine = label->Measure(font);
    EXPECT_FLOAT_EQ(oneLine.x, TextLayout::Measure(font, "Position 1/6", {32, Font::Face::Bold}).x);
    EXPECT_FLOAT_EQ(oneLine.y, font.LineHeight(Font::Face::Bold, 32));
    label->wrap = true;
    const Vector2 wrapped = label->Measure(font);
    // The widest line is "Position" alone; the space at the break adds no width.
    EXPECT_FLOAT_EQ(wrapped.x, word);
    EXPECT_FLOAT_EQ(wrapped.y, 2 * font.LineHeight(Font::Face::Bold, 32));
}

TEST_F(Labels, DrawFromTheFontAtlasAtTheScreensScaleWithAnOutlineUnderneath) {
    Text* label = MakeLabel("GO", 400);
    label->fontSize = 40;
    UIDrawList plain = Draw();
    ASSERT_EQ(plain.commands.size(), 1u);
    EXPECT_EQ(plain.commands[0].texture, UIDrawList::kFontTexture);
    EXPECT_EQ(plain.fontAtlas, Font::Default()->atlas());
    EXPECT_EQ(plain.triangleCount(), 4);  // two letters

    SetScreen(2560, 1440);  // twice the reference: letters twice as big
    const float small = UIDrawListProbe{plain}.Area();
    // Doubling both sides of a letter gives four times the area.
    EXPECT_NEAR(UIDrawListProbe{Draw()}.Area(), 4 * small, 0.1f * small);

    label->outlineWidth = 2;
    label->outlineColor = Color::black();
    const UIDrawList outlined = Draw();
    // Two letters of two triangles make 4 per copy, and nine copies make 36. Later triangles cover
    // earlier ones, so the black copies must come first and the white letters last.
    EXPECT_EQ(outlined.triangleCount(), 9 * 4);  // eight offset copies, then the letters
    EXPECT_EQ(outlined.vertices.front().r, 0);
    EXPECT_EQ(outlined.vertices.back().r, 255);
}
