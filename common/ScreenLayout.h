#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextAnchor.h"

class Button;
class Dropdown;
class InputField;
class Object;
class Slider;
class Toggle;
class Scene;
class Text;

// Widget factory of the game's screens (the menus and the race HUD), laid out at the 1280×720 reference: positions are
// reference pixels from the anchor (y up) with the pivot on the anchor unless given, so (24, -24)
// at the top-left is 24 px in from both edges. Canvases match the screen's height, so on a wide
// phone (2400×1080) corner-anchored widgets move apart and nothing shrinks.
class ScreenLayout {
public:
    // Anchor points of the parent rectangle.
    static constexpr Vector2 kTopLeft{0, 1}, kTopCentre{0.5f, 1}, kTopRight{1, 1};
    static constexpr Vector2 kLeft{0, 0.5f}, kCentre{0.5f, 0.5f}, kRight{1, 0.5f};
    static constexpr Vector2 kBottomLeft{0, 0}, kBottomCentre{0.5f, 0}, kBottomRight{1, 0};

    // The palette: saffron for the primary action of every page, green for success, red for
    // failure, dark rounded panels.
    static constexpr Color kSaffron{1.0f, 0.62f, 0.12f};
    static constexpr Color kGreen{0.22f, 0.74f, 0.32f};
    static constexpr Color kRed{0.88f, 0.18f, 0.16f};
    static constexpr Color kPanel{0.12f, 0.12f, 0.16f, 0.92f};
    static constexpr Color kCard{0.2f, 0.21f, 0.27f, 1};
    static constexpr Color kButtonGrey{0.32f, 0.34f, 0.4f, 0.95f};
    static constexpr Color kShade{0, 0, 0, 0.55f};  // dims what is behind a pop-up
    static constexpr float kTouch = 96;             // smallest touch target, reference pixels

    explicit ScreenLayout(Scene& scene) : scene_(scene) {}

    // Buttons cast a soft shadow unless switched off (the race's controls lie flat over the view).
    bool buttonShadows = true;

    // A canvas of its own, drawn over those with a lower sortingOrder.
    Object* CanvasRoot(const std::string& name, int sortingOrder = 0, Object* parent = nullptr);
    Object* Node(const std::string& name, Object* parent, Vector2 anchor, Vector2 position, Vector2 size);
    Object* Node(const std::string& name, Object* parent, Vector2 anchor, Vector2 position, Vector2 size,
                 Vector2 pivot);
    // Fills the parent (a page, a shade).
    Object* Stretch(const std::string& name, Object* parent);
    Image* Box(const std::string& name, Object* parent, Vector2 anchor, Vector2 position, Vector2 size, Color color,
               float radius = 0);
    // A rounded panel with a soft shadow.
    Image* Panel(const std::string& name, Object* parent, Vector2 anchor, Vector2 position, Vector2 size,
                 Color color = kPanel);
    Text* Label(const std::string& name, Object* parent, Vector2 anchor, Vector2 position, Vector2 size,
                const std::string& text, int fontSize, TextAnchor alignment, Color color = Color::white());
    // A rounded button with a centred caption (none when empty).
    Button* MakeButton(const std::string& name, Object* parent, Vector2 anchor, Vector2 position, Vector2 size,
                       const std::string& caption, Color color, int fontSize = 30);
    // A horizontal bar: a dark track and, over it, the fill image returned (fill 0..1).
    Image* Bar(const std::string& name, Object* parent, Vector2 anchor, Vector2 position, Vector2 size, Color color);
    // A volume-style slider 0..1: track, saffron fill and a round handle.
    Slider* MakeSlider(const std::string& name, Object* parent, Vector2 anchor, Vector2 position, Vector2 size);
    // A check box with its caption to the right, in a touch-sized row.
    Toggle* MakeToggle(const std::string& name, Object* parent, Vector2 anchor, Vector2 position,
                       const std::string& caption);
    Dropdown* MakeDropdown(const std::string& name, Object* parent, Vector2 anchor, Vector2 position, Vector2 size);
    InputField* MakeInputField(const std::string& name, Object* parent, Vector2 anchor, Vector2 position,
                               Vector2 size, const std::string& placeholder);
    // A padlock drawn from two shapes, centred in parent.
    Object* Padlock(const std::string& name, Object* parent, Vector2 anchor, Vector2 position, float size);
    // A round coin, for the price and balance tags.
    Image* Coin(const std::string& name, Object* parent, Vector2 anchor, Vector2 position, float size);

private:
    Scene& scene_;
};
