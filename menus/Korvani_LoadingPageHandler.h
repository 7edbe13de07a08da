#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The loading page while a race scene loads: a random picture and a ticking "Loading...." text.
class Korvani_LoadingPageHandler : public Component {
public:
    std::vector<Image::Sprite> LoadingImgs;  // pictures, one chosen each time the page shows
    Ref<Image> LoadingImg;
    Ref<Text> LoadingTxt;
    int count = 0;  // dots shown, 1 to 4

    Korvani_LoadingPageHandler();
    void OnEnable() override;
    // One more dot (back to one after four), then again 0.1 s later while the page lives. The
    // first call is the scene's.
    void AnimLoadingTxt();
};
