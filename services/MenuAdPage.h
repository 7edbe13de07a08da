#pragma once
#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/net/Picture.h"
#include "platform/ui/Image.h"

class Button;
class Object;

// The menu advert: the configured picture full screen over the title page, once a run, closable
// after a moment; a tap on the picture follows AdManager::MenuAdLinkTo.
class MenuAdPage : public Component {
public:
    static inline Ref<MenuAdPage> instance;

    Ref<Object> Page;  // the page itself; this component sits on an object that stays active
    Ref<Image> MenuAdImg;
    Ref<Button> CloseBtn;
    // Makes a sprite of a downloaded picture (the scene builder knows the renderer).
    std::function<Image::Sprite(const std::shared_ptr<const Picture>&)> spriteOf;

    MenuAdPage();
    void Awake() override;
    void Open();
    void showMenuAd();
    void SetMenuAdTexture();
    void MenuAdClick();
    void Close();
};
