#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sdk/AdFormat.h"

class AdNetwork;

// The three advertising networks behind one set of operations, with the fallback between them
// when the network the rotation picked has nothing ready. Every rewarded video's end is reported
// to AdManager::VideoWatchedSuccessfully. Network codes: 1 ironSource, 2 AdMob, 3 Onyx.
class AdController : public Component {
public:
    static inline Ref<AdController> instance;

    std::string AdmobAdUnitID = "rr-admob-interstitial";
    std::string AdmobRewardID = "rr-admob-rewarded";
    std::string OnyxGameID = "rr-onyx";
    std::string IronSourceID = "rr-ironsource";
    std::string OnyxPlacementId = "rewardedVideo";
    bool IsOnyxVideoRequested = false;
    bool IsOnyxAdRequested = false;
    bool IsRequestedAdmobRewardBasedVideo = false;
    bool IsRewardVideoRequested = false;
    bool IsVideoRewarded = false;
    bool IsEnableOnyxInterstital = false;
    bool IsEnableOnyxReward = false;
    int RequestCount = 0;

    void Awake() override { instance = this; }
    void Start() override;

    void RequestAdmobInterstitial();
    void LoadIronSourceInterstitial();
    void RequestAdmobRewardBasedVideo();
    // Onyx adverts may be used from now on (the rotation lists name the network).
    void EnableOnyxInterstitial();
    void EnableOnyxReward();

    void ShowAdmobInterstitial();
    void ShowIronSourceInterstitial();
    void ShowOnyxAd();
    void ShowAdmobRewardBasedVideo();
    void ShowIronSourceRewardVideo();
    void ShowOnyxRewardedVideoAd();

    bool IsIronSourceInterstitialAvailable() const { return Ready(1, AdFormat::Interstitial); }
    bool IsIronSourceRewardVideoAvailable() const { return Ready(1, AdFormat::RewardedVideo); }

private:
    static AdNetwork* Network(int code);
    static bool Ready(int code, AdFormat format);
    bool RefuseWhileVideoShowing();
    void ShowInterstitialOf(int code);
    void ShowVideoOf(int code);
    void OnAdmobVideoFailedToLoad();
    void OnAdmobVideoClosed();
    void OnIronSourceVideoClosed();
    void OnOnyxVideoResult(AdOutcome outcome);
    void OnOnyxInterstitialResult(AdOutcome outcome);
    void Report(bool rewarded);
    void NoVideoReady();
};
