#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// One level card of the level page. Its play button calls Korvani_MenuManager::SelectLevel(LvlNo)
// and its lock cover LockedLevelSelect() (bound by the scene).
class LevelData : public Component {
public:
    int LvlNo = 1;  // the card's level number (scene data)
    Ref<Text> RaceTypeTxt;     // the mode as the player knows it: "Circuit", "Elimination", "Time Trial"
    Ref<Text> LapsCountTxt;
    Ref<Text> BestTimeTxt;     // "--:--:--" until raced
    Ref<Text> RewardValueTxt;  // "$" + the coin prize
    Ref<Text> LvlTxt;          // "Level " + LvlNo
    Ref<Object> LockObj;       // lock cover, shown on a locked level
    Ref<Image> LvlImg;         // picture
    Ref<Image> DownImg;        // fill image animated when the card arrives

    // Each time the card is shown it refreshes from the menu controller.
    void OnEnable() override;
    void Refresh();
    void showDownAnim();
    void AnimAmount(float currentVal);
};
