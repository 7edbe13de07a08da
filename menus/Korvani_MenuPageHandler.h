#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

// The title page of the scene "MainMenu": play, settings, a rewarded video worth 200 coins, and
// the leaderboard and achievement buttons (bound by the scene).
class Korvani_MenuPageHandler : public Component {
public:
    static inline Ref<Korvani_MenuPageHandler> Instance;

    Ref<Image> TitlePatch;      // fill image behind the title
    Ref<Object> Title;
    Ref<Button> StartBtn;       // play; pulses
    Ref<Button> SettingsBtn;
    Ref<Button> LBBtn;          // leaderboard
    Ref<Button> AchBtn;         // achievements
    Ref<Button> WatchVideoBtn;  // rewarded video
    Ref<Object> MenuBG;         // background, may breathe (animateMenuBG)
    Ref<Object> LoadingObj;     // shown while the garage loads
    Ref<Slider> masterVolume;   // 0 to 1
    Ref<Object> _obj;           // page body, slides in

    Korvani_MenuPageHandler();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Open();
    void animateStartBtn();
    void animateMenuBG();
    void FillAmount(float currentVal);
    void PlayClick();
    void SettingsClick();
    void WatchVideoBtnClick();
    void SetMasterVolFromSlider();
    void ButtonSFX();

private:
    std::optional<Vector3> rest_;  // _obj's laid-out local position, taken at the first Open
};
