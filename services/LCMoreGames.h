#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/net/Picture.h"
#include "platform/ui/Image.h"

class Button;

// The more-games strip of the level-complete page: one of the configuration's more-games
// pictures per opening, the next one each time (wrapping), a tap opening its game's page.
class LCMoreGames : public Component {
public:
    std::vector<Ref<Button>> MGList;
    static inline Ref<LCMoreGames> instance;
    bool IsCreatedMGList = false;
    int MgListCount = 0;
    // Makes a sprite of a downloaded picture (the scene builder knows the renderer).
    std::function<Image::Sprite(const std::shared_ptr<const Picture>&)> spriteOf;

    void Awake() override;
    // The first `count` buttons take the downloaded pictures.
    void CreateMGList(int count);
    void Open();
    void SetMGList();
    void MGBtnClick(int index);
    void Close();
};
