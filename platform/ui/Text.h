#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

class Font;

// A text label of the interface, drawn from the font atlas in its widget's rectangle. Sizes are
// reference pixels of the 1280×720 canvas; the label scales with the canvas and with its
// object's vertical scale. Text does not take pointer hits unless raycastTarget is set, so a
// label over a button leaves the press to the button.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;         // the shown text (UTF-8; '\n' breaks lines)
    int fontSize = 32;        // em size, reference pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = true;         // the game's bold face; false for the regular face
    bool wrap = false;        // break lines at the rectangle's width (else they overflow it)
    float lineSpacing = 1;    // multiple of the font's line height
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;   // reference pixels; 0 draws no outline

    // The size the text needs on one line per '\n' (reference pixels), or, with wrap, inside the
    // rectangle's width.
    Vector2 Measure(const Font& font) const;

    void Populate(UIDrawList& list, const DrawArgs& args) const override;
};
