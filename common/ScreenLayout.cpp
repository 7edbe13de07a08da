/*
 * Builds each widget as a small tree of scene objects and returns the component or object its
 * caller goes on to use. Node makes an object with a rectangle anchored at one point, Box and
 * Label add an Image or a Text to it, and the larger widgets are put together from these and wired
 * to their control component. The scene owns the access to object creation, and buttonShadows is
 * the one setting that changes what is built. Apart from CanvasRoot, the builders dereference
 * parent, so it must not be null.
 */
#include "common/ScreenLayout.h"

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

// A null parent makes a top-level object, so a screen's tree can start here.
Object* ScreenLayout::CanvasRoot(const std::string& name, int sortingOrder, Object* parent) {
    Object* o = scene_.CreateObject(name, parent ? &parent->transform() : nullptr);
    o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return o;
}

// Uses the anchor as pivot too: a kRight widget is placed by the middle of its right edge, a
// kCentre one by its centre.
Object* ScreenLayout::Node(const std::string& name, Object* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    return Node(name, parent, anchor, position, size, anchor);
}

Object* ScreenLayout::Node(const std::string& name, Object* parent, Vector2 anchor, Vector2 position, Vector2 size,
                         Vector2 pivot) {
    Object* o = scene_.CreateObject(name, &parent->transform());
    auto* rect = o->AddComponent<RectTransform>();
    // With both anchors on one point the rectangle does not stretch with its parent, so sizeDelta
    // is simply its width and height.
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = pivot;
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return o;
}

Object* ScreenLayout::Stretch(const std::string& name, Object* parent) {
    Object* o = scene_.CreateObject(name, &parent->transform());
    o->AddComponent<RectTransform>()->Stretch();
    return o;
}

// A radius of half the height gives fully round ends, and on a square a disc; Bar, MakeSlider and
// Coin rely on this.
Image* ScreenLayout::Box(const std::string& name, Object* parent, Vector2 anchor, Vector2 position, Vector2 size,
                       Color color, float radius) {
    Image* image = Node(name, parent, anchor, position, size)->AddComponent<Image>();
    image->color = color;
    image->cornerRadius = radius;
    return image;
}

Image* ScreenLayout::Panel(const std::string& name, Object* parent, Vector2 anchor, Vector2 position, Vector2 size,
                         Color color) {
    Image* image = Box(name, parent, anchor, position, size, color, 24);
    image->shadow = true;
    return image;
}

// Anchor and position place the label's rectangle, while alignment places the text inside it; the
// two are independent.
Text* ScreenLayout::Label(const std::string& name, Object* parent, Vector2 anchor, Vector2 position, Vector2 size,
                        const std::string& text, int fontSize, TextAnchor alignment, Color color) {
    Text* label = Node(name, parent, anchor, position, size)->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = color;
    label->outlineWidth = 2;  // readable over the 3D view
    return label;
}

Button* ScreenLayout::MakeButton(const std::string& name, Object* parent, Vector2 anchor, Vector2 position,
                               Vector2 size, const std::string& caption, Color color, int fontSize) {
    Object* o = Node(name, parent, anchor, position, size);
    Image* face = o->AddComponent<Image>();
    face->color = color;
    face->cornerRadius = 18;
    // Read while the button is being made, so changing the flag later leaves existing buttons as
    // they are.
    if (buttonShadows) {
        face->shadow = true;
        face->shadowSoftness = 8;
    }
    auto* button = o->AddComponent<Button>();
    button->targetGraphic = face;
    // The caption's rectangle is as large as the button, so middle alignment centres it on the
    // face.
    if (!caption.empty()) Label("Label", o, kCentre, {0, 0}, size, caption, fontSize, TextAnchor::MiddleCenter);
    return button;
}

Image* ScreenLayout::Bar(const std::string& name, Object* parent, Vector2 anchor, Vector2 position, Vector2 size,
                       Color color) {
    Image* track = Box(name, parent, anchor, position, size, {0, 0, 0, 0.5f}, size.y / 2);
    // The fill is as large as the track and is revealed through fillAmount, not resized. It is a
    // child of the track, so moving or hiding the track's object takes it along.
    Image* fill = Box("Fill", &track->gameObject(), kLeft, {0, 0}, size, color, size.y / 2);
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = Image::kOriginLeft;
    fill->fillAmount = 0;
    return fill;
}

Slider* ScreenLayout::MakeSlider(const std::string& name, Object* parent, Vector2 anchor, Vector2 position,
                               Vector2 size) {
    Object* o = Node(name, parent, anchor, position, size);
    // The track is thinner than the handle: for a height of 50 it is 20 high with radius 10, and
    // the handle is a disc 50 across.
    Image* track = Box("Background", o, kCentre, {0, 0}, {size.x, size.y * 0.4f}, {0, 0, 0, 0.5f}, size.y * 0.2f);
    Object* fillArea = Stretch("FillArea", &track->gameObject());
    Object* fill = Stretch("Fill", fillArea);
    Image* fillImage = fill->AddComponent<Image>();
    fillImage->color = kSaffron;
    fillImage->cornerRadius = size.y * 0.2f;
    // Hangs from the slider's root and not from the thin track, so the handle's area has the full
    // height.
    Object* handleArea = Stretch("HandleArea", o);
    Image* handle = Box("Handle", handleArea, kCentre, {0, 0}, {size.y, size.y}, Color::white(), size.y / 2);
    handle->shadow = true;
    handle->shadowSoftness = 6;
    // The slider anchors fill and handle itself; they start at the left.
    handle->gameObject().GetComponent<RectTransform>()->anchorMin = {0, 0.5f};
    handle->gameObject().GetComponent<RectTransform>()->anchorMax = {0, 0.5f};
    auto* slider = o->AddComponent<Slider>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->gameObject().GetComponent<RectTransform>();
    slider->targetGraphic = handle;
    return slider;
}

Toggle* ScreenLayout::MakeToggle(const std::string& name, Object* parent, Vector2 anchor, Vector2 position,
                               const std::string& caption) {
    Object* o = Node(name, parent, anchor, position, {420, kTouch});
    // The whole row takes the press; the box and its check mark sit on the left.
    Image* row = o->AddComponent<Image>();
    // Practically invisible, yet the Image still covers the full 420 by kTouch row.
    row->color = {1, 1, 1, 0.001f};
    Image* box = Box("Box", o, kLeft, {0, 0}, {64, 64}, {1, 1, 1, 0.9f}, 12);
    // A 40 px mark centred in the 64 px box leaves a 12 px border all round.
    Image* check = Box("Checkmark", &box->gameObject(), kCentre, {0, 0}, {40, 40}, kSaffron, 8);
    // The caption starts 20 px after the 64 px box, and 84 + 336 = 420 takes it exactly to the
    // row's end.
    Label("Label", o, kLeft, {84, 0}, {336, kTouch}, caption, 28, TextAnchor::MiddleLeft);
    auto* toggle = o->AddComponent<Toggle>();
    toggle->targetGraphic = box;
    toggle->graphic = check;
    // Disables only the mark's Image, so the box stays visible and the toggle keeps its pointer to
    // the mark.
    check->SetEnabled(false);
    return toggle;
}

Dropdown* ScreenLayout::MakeDropdown(const std::string& name, Object* parent, Vector2 anchor, Vector2 position,
                                   Vector2 size) {
    Object* o = Node(name, parent, anchor, position, size);
    Image* face = o->AddComponent<Image>();
    face->color = kButtonGrey;
    face->cornerRadius = 14;
    auto* dropdown = o->AddComponent<Dropdown>();
    dropdown->targetGraphic = face;
    // Starts empty and is handed to the dropdown as its caption. The inset is 20 px on both sides:
    // a width of 300 gives text from 20 to 280.
    dropdown->captionText = Label("Label", o, kLeft, {20, 0}, {size.x - 40, size.y}, "", 28, TextAnchor::MiddleLeft);
    // Its pivot is on the right edge, so -16 leaves 16 px between the arrow's rectangle and the
    // face's edge.
    Label("Arrow", o, kRight, {-16, 0}, {40, size.y}, "v", 28, TextAnchor::MiddleCenter, kSaffron);
    return dropdown;
}

InputField* ScreenLayout::MakeInputField(const std::string& name, Object* parent, Vector2 anchor, Vector2 position,
                                       Vector2 size, const std::string& placeholder) {
    Object* o = Node(name, parent, anchor, position, size);
    Image* face = o->AddComponent<Image>();
    face->color = {1, 1, 1, 0.92f};
    face->cornerRadius = 14;
    auto* field = o->AddComponent<InputField>();
    field->targetGraphic = face;
    // Shared by the text and the placeholder, so typed characters appear exactly where the prompt
    // stood.
    const Vector2 inner{size.x - 40, size.y};
    field->textComponent = Label("Text", o, kLeft, {20, 0}, inner, "", 28, TextAnchor::MiddleLeft, {0.1f, 0.1f, 0.12f});
    // Undoes the outline Label gives every text; these are dark letters on a nearly white face.
    field->textComponent->outlineWidth = 0;
    field->placeholder =
        Label("Placeholder", o, kLeft, {20, 0}, inner, placeholder, 28, TextAnchor::MiddleLeft, {0.45f, 0.45f, 0.5f});
    field->placeholder->outlineWidth = 0;
    field->characterLimit = 16;
    return field;
}

// Every part scales with size. At 100 the shackle spans heights 40 to 100 and the body 0 to 60, so
// they overlap by 20. The body is created after the shackle to be drawn over it.
Object* ScreenLayout::Padlock(const std::string& name, Object* parent, Vector2 anchor, Vector2 position, float size) {
    Object* lock = Node(name, parent, anchor, position, {size, size});
    // The shackle: a ring drawn as a rounded frame, the body over its lower half.
    Image* shackle = Box("Shackle", lock, kTopCentre, {0, 0}, {size * 0.6f, size * 0.6f}, {0.85f, 0.85f, 0.88f},
                         size * 0.3f);
    // The opening is painted, not cut out: its dark colour has the same red, green and blue as
    // kPanel, so the ring looks open on such a background. The shift down by 4% of size makes the
    // ring thicker at the top than at the sides.
    Box("Hole", &shackle->gameObject(), kCentre, {0, -size * 0.04f}, {size * 0.36f, size * 0.4f},
        {0.12f, 0.12f, 0.16f}, size * 0.18f);
    Image* body = Box("Body", lock, kBottomCentre, {0, 0}, {size * 0.85f, size * 0.6f}, kSaffron, size * 0.1f);
    body->shadow = true;
    Box("Keyhole", &body->gameObject(), kCentre, {0, 0}, {size * 0.12f, size * 0.24f}, {0.2f, 0.12f, 0.05f},
        size * 0.06f);
    return lock;
}

// A darker disc of 60% lies on the brighter one and leaves a rim: a size of 40 gives a face of 24
// and a rim of 8.
Image* ScreenLayout::Coin(const std::string& name, Object* parent, Vector2 anchor, Vector2 position, float size) {
    Image* coin = Box(name, parent, anchor, position, {size, size}, {0.98f, 0.78f, 0.15f}, size / 2);
    Box("Face", &coin->gameObject(), kCentre, {0, 0}, {size * 0.6f, size * 0.6f}, {0.9f, 0.62f, 0.08f}, size * 0.3f);
    return coin;
}
