#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Button;
class Text;

// The follow button of the level-complete page: one social service the player has not used yet
// per opening, in rotation, each paying its reward once followed; none once all four are used.
class SocialBtnsController : public Component {
public:
    Ref<Button> FacebookBtn, YoutubeBtn, TwitterBtn, InstagramBtn;
    Ref<Text> FBCoinsTxt, YoutubeCoinsTxt, TwitterCoinsTxt, InstagramCoinsTxt;
    int FBRewardCoins = 0, YoutubeRewardCoins = 0, TwitterRewardCoins = 0, InstagramRewardCoins = 0;
    static inline Ref<SocialBtnsController> instance;
    int BtnType = 0;
    int currentBtn = -1;              // the button shown, -1 for none
    bool IsFoundPossibility = false;  // a service was left to offer

    void Awake() override;
    void Open();
    void FacebookClick();
    void YoutubeClick();
    void TwitterClick();
    void InstagramClick();
    void Close();

private:
    void ChooseBtn();
};
