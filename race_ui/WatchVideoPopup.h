#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

// The timer ring of the pre-race nitro offer: while the offer is shown it fills a little every
// frame, and a full ring declines the offer.
class WatchVideoPopup : public Component {
public:
    static constexpr float kFillPerFrame = 0.0015f;  // fill fraction per frame (about 11 s at 60 fps)

    Ref<Image> FillImage;       // the ring, a radial fill
    bool isFillingImg = false;  // the ring is running

    void OnEnable() override;
    void Update() override;
};
