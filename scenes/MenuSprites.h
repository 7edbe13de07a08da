#pragma once
#include <memory>

#include "platform/net/Picture.h"
#include "platform/ui/Image.h"

class Texture;
class UIOverlayPass;

// The menus' pictures as interface sprites: each texture gets one sprite id (from kFirstId up)
// for as long as the runtime lives, and every id is handed to the window's interface pass, so an
// Image shows the picture; the ids and the pass belong to the current runtime. Without a window
// the ids are still given out (the headless game and tests lay out the same widgets) and reach
// the pass once one is used.
class MenuSprites {
public:
    static constexpr int kFirstId = 100;  // below are the engine's and other screens' ids

    // The whole texture as a sprite; the same texture always gets the same id. Null: no sprite.
    static Image::Sprite Of(const std::shared_ptr<Texture>& texture);
    // A downloaded picture as a sprite (made into a texture once; the same picture, the same id).
    static Image::Sprite Of(const std::shared_ptr<const Picture>& picture);
    // The interface pass of the window that draws the game, or null when it closes. Hands it
    // every sprite given out so far.
    static void UseOverlay(UIOverlayPass* overlay);
};
