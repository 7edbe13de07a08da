#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIRect.h"

class Font;

// Something a widget draws in its rectangle: an Image or a Text. A disabled Graphic is not drawn
// and takes no pointer hits; the object's other components and children are unaffected.
class Graphic : public Component {
public:
    Color color = Color::white();
    // Takes pointer hits: the topmost target under a pointer decides which widget gets the press,
    // so a panel in front blocks the buttons behind it. A clear-coloured Image is an invisible
    // touch area.
    bool raycastTarget = true;

    // What the interface system gives a graphic to draw itself with.
    struct DrawArgs {
        UIRect rect;                   // the widget's rectangle in screen pixels (yMin its top edge)
        float pixelsPerUnit = 1;       // screen pixels per reference pixel (canvas and vertical object scale)
        Color tint = Color::white();   // multiplies color: the widget's press state and fades
        UIDrawList::ClipRect clip;
        const Font* font = nullptr;    // the list's font (texture kFontTexture)
    };
    virtual void Populate(UIDrawList& list, const DrawArgs& args) const = 0;

protected:
    Color TintedColor(const Color& c, const DrawArgs& args) const { return Color::Tinted(c, args.tint); }
};
