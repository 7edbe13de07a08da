#pragma once
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The level page: one card per level on a strip, the selected card in the middle.
class Korvani_LvlSelectionHandler : public Component {
public:
    static inline Ref<Korvani_LvlSelectionHandler> Instance;  // published by the menu controller

    static constexpr float kCardOffset = 1200;  // local x of the cards off to either side
    static constexpr float kStripPage = 1000;   // strip offset per 4 open levels

    Ref<Object> _obj;                     // page body, slides in
    Ref<Object> Content;                  // the strip, placed by the level count
    Ref<Text> coinsTxt;                   // coin balance
    std::vector<Ref<Object>> AllLevels;   // one card (with LevelData) per level, in level order
    std::vector<Image::Sprite> LvlImgs;   // pictures for the cards
    int SelectedLvlIndex = 0;             // card in the middle, level number − 1
    int UnlockedLevelsCount = 1;          // open levels of the selected mode

    // Shows the page on the highest open level of the selected mode.
    void Open();
    void Close();
    // SelectedLvlIndex already points at the new card: the previous one leaves to the left
    // (next) or right (previous), the new one arrives in the middle.
    void NextBtnClick();
    void PrevBtnClick();

    void OnDestroy() override;

private:
    void ArriveInMiddle(Object& card, float delay);
    std::optional<Vector3> rest_;  // _obj's laid-out local position, taken at the first Open
};
