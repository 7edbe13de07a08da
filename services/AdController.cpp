/*
 * Carries out advert loads and shows on the networks the engine holds, and passes on what became
 * of them. A show call tries its own network first and then the others in a fixed order, with Onyx
 * joining as a fallback only after it has been enabled. Rewarded videos share one flag,
 * IsRewardVideoRequested, so a second cannot be asked for while one is showing. Their outcomes
 * arrive in callbacks, which clear the flags, pass the result through Report to AdManager and load
 * a replacement.
 */
#include "services/AdController.h"

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdNetworks.h"
#include "services/AdManager.h"

namespace {
constexpr int kIronSource = AdManager::IronSource, kAdMob = AdManager::AdMob, kOnyx = AdManager::Onyx;
}  // namespace

// The network is looked up on each call instead of being kept. The result is null without an
// engine, so callers test it or call Ready first.
AdNetwork* AdController::Network(int code) {
    Engine* engine = Engine::instance();
    return engine ? engine->ads().Find(code) : nullptr;
}

// False for a network that is not there, so a true result also proves that Network(code) is not
// null. The Onyx show methods rely on this when they use the pointer unchecked.
bool AdController::Ready(int code, AdFormat format) {
    const AdNetwork* network = Network(code);
    return network && network->IsReady(format);
}

void AdController::Start() {
    Log::Info("AdController: networks started (" + IronSourceID + ", " + AdmobAdUnitID + ", " + OnyxGameID + ")");
    // ironSource keeps a rewarded video loaded by itself.
    if (AdNetwork* ironSource = Network(kIronSource)) ironSource->Load(AdFormat::RewardedVideo, {}, this);
}

// --- loading --------------------------------------------------------------------------------

void AdController::RequestAdmobInterstitial() {
    if (AdNetwork* admob = Network(kAdMob)) admob->Load(AdFormat::Interstitial, {}, this);
}

// Does nothing while an interstitial is already loaded, so repeated page visits do not repeat the
// load.
void AdController::LoadIronSourceInterstitial() {
    if (IsIronSourceInterstitialAvailable()) return;
    if (AdNetwork* ironSource = Network(kIronSource)) ironSource->Load(AdFormat::Interstitial, {}, this);
}

void AdController::RequestAdmobRewardBasedVideo() {
    if (IsRequestedAdmobRewardBasedVideo) {
        Log::Info("---- Request Admob Reward based video alreay loaded so returing");
        return;
    }
    AdNetwork* admob = Network(kAdMob);
    if (!admob) return;
    // Set only once the network is known to exist, and before Load, so a failure reported from
    // inside Load can still clear it. It then stays set until a load fails or the video closes,
    // which turns away further requests in between.
    IsRequestedAdmobRewardBasedVideo = true;
    Ref<AdController> self(this);
    admob->Load(
        AdFormat::RewardedVideo,
        [self](bool loaded) {
            if (self && !loaded) self->OnAdmobVideoFailedToLoad();
        },
        this);
}

// Allows one automatic retry. The first failure finds RequestCount at 0, sets it to 1 and asks
// again; a second failure only clears the request flag, so a later page can ask anew. The count
// returns to 0 when an AdMob video closes.
void AdController::OnAdmobVideoFailedToLoad() {
    IsRequestedAdmobRewardBasedVideo = false;
    if (RequestCount != 0) return;
    RequestCount = 1;
    RequestAdmobRewardBasedVideo();
}

// The flag lets the other two interstitial methods fall back to Onyx, and nothing in this class
// clears it again. Each call also asks for a fresh load.
void AdController::EnableOnyxInterstitial() {
    IsEnableOnyxInterstital = true;
    if (AdNetwork* onyx = Network(kOnyx)) onyx->Load(AdFormat::Interstitial, {}, this);
}

void AdController::EnableOnyxReward() {
    IsEnableOnyxReward = true;
    if (AdNetwork* onyx = Network(kOnyx)) onyx->Load(AdFormat::RewardedVideo, {}, this);
}

// --- interstitials --------------------------------------------------------------------------

void AdController::ShowInterstitialOf(int code) {
    AdNetwork* network = Network(code);
    if (!network) return;
    // The outcome is ignored, so a failure at this point starts no further fallback; only Onyx
    // interstitials have one.
    network->Show(AdFormat::Interstitial, [](AdOutcome) {}, this);
}

void AdController::ShowAdmobInterstitial() {
    if (Ready(kAdMob, AdFormat::Interstitial)) ShowInterstitialOf(kAdMob);
    else if (IsIronSourceInterstitialAvailable()) ShowInterstitialOf(kIronSource);
    else if (IsEnableOnyxInterstital) ShowOnyxAd();
}

void AdController::ShowIronSourceInterstitial() {
    if (IsIronSourceInterstitialAvailable()) ShowInterstitialOf(kIronSource);
    else if (Ready(kAdMob, AdFormat::Interstitial)) ShowInterstitialOf(kAdMob);
    else if (IsEnableOnyxInterstital) ShowOnyxAd();
    else Log::Info("------- Interstital ads not ready to display");
}

void AdController::ShowOnyxAd() {
    // IsOnyxAdRequested turns away a second call until OnOnyxInterstitialResult has cleared it.
    if (!Ready(kOnyx, AdFormat::Interstitial) || IsOnyxAdRequested) return;
    IsOnyxAdRequested = true;
    Ref<AdController> self(this);
    Network(kOnyx)->Show(
        AdFormat::Interstitial,
        [self](AdOutcome outcome) {
            if (self) self->OnOnyxInterstitialResult(outcome);
        },
        this);
}

// Only a failure moves on to another network; a skipped or finished advert ends here. Onyx itself
// is not tried again, so the fallback cannot loop.
void AdController::OnOnyxInterstitialResult(AdOutcome outcome) {
    IsOnyxAdRequested = false;
    if (outcome != AdOutcome::Failed) return;
    Log::Info("-------- Onyx Interstitial Ads Failed trying to call other ads");
    if (Ready(kAdMob, AdFormat::Interstitial)) ShowInterstitialOf(kAdMob);
    else if (IsIronSourceInterstitialAvailable()) ShowInterstitialOf(kIronSource);
}

// --- rewarded videos ------------------------------------------------------------------------

bool AdController::RefuseWhileVideoShowing() {
    if (!IsRewardVideoRequested) return false;
    Log::Info("-------- A rewarded video is already showing");
    return true;
}

void AdController::NoVideoReady() {
    if (AdManager* ads = AdManager::instance.get()) ads->ShowToast("Video not ready to display");
}

void AdController::ShowVideoOf(int code) {
    AdNetwork* network = Network(code);
    if (!network) return;
    Ref<AdController> self(this);
    // Each outcome, a failure included, leads to one of the two closed methods, which reports it.
    // Finished sets IsVideoRewarded first, so Report gets true; any other outcome leaves the flag
    // as it was, normally false.
    const bool started = network->Show(
        AdFormat::RewardedVideo,
        [self, code](AdOutcome outcome) {
            if (!self) return;
            if (code == kAdMob) {
                // "rewarded" comes before "closed" when the video ran to its end.
                if (outcome == AdOutcome::Finished) self->IsVideoRewarded = true;
                self->OnAdmobVideoClosed();
            } else {
                if (outcome == AdOutcome::Finished) {
                    self->IsRewardVideoRequested = false;
                    self->IsVideoRewarded = true;
                }
                self->OnIronSourceVideoClosed();
            }
        },
        this);
    // A show that did not start leaves the flag clear, so the next request is not refused for a
    // video that never ran.
    if (started) IsRewardVideoRequested = true;
}

// Tries AdMob, then ironSource, then Onyx if enabled, and otherwise shows a toast.
// ShowIronSourceRewardVideo swaps the first two.
void AdController::ShowAdmobRewardBasedVideo() {
    if (RefuseWhileVideoShowing()) return;
    if (Ready(kAdMob, AdFormat::RewardedVideo)) ShowVideoOf(kAdMob);
    else if (IsIronSourceRewardVideoAvailable()) ShowVideoOf(kIronSource);
    else if (IsEnableOnyxReward) ShowOnyxRewardedVideoAd();
    else NoVideoReady();
}

void AdController::ShowIronSourceRewardVideo() {
    if (RefuseWhileVideoShowing()) return;
    if (IsIronSourceRewardVideoAvailable()) ShowVideoOf(kIronSource);
    else if (Ready(kAdMob, AdFormat::RewardedVideo)) ShowVideoOf(kAdMob);
    else if (IsEnableOnyxReward) ShowOnyxRewardedVideoAd();
    else NoVideoReady();
}

void AdController::ShowOnyxRewardedVideoAd() {
    if (RefuseWhileVideoShowing()) return;
    if (!Ready(kOnyx, AdFormat::RewardedVideo)) {
        Log::Info("-------- Onyx Video Not ready to display");
        return;
    }
    Ref<AdController> self(this);
    if (!Network(kOnyx)->Show(
            AdFormat::RewardedVideo,
            [self](AdOutcome outcome) {
                if (self) self->OnOnyxVideoResult(outcome);
            },
            this))
        return;
    IsOnyxVideoRequested = true;
    IsRewardVideoRequested = true;
}

// The flags are cleared first because the fallback below may set IsRewardVideoRequested again for
// its own video. A failure is not reported here: the video that takes over reports its own end. A
// skipped one reports false, a finished one true.
void AdController::OnOnyxVideoResult(AdOutcome outcome) {
    IsOnyxVideoRequested = false;
    IsRewardVideoRequested = false;
    if (AdNetwork* onyx = Network(kOnyx)) onyx->Load(AdFormat::RewardedVideo, {}, this);
    if (outcome != AdOutcome::Failed) {
        Report(outcome == AdOutcome::Finished);
        return;
    }
    Log::Info("-------- Onyx Reward Ads Failed trying to call other ads");
    if (IsIronSourceRewardVideoAvailable()) ShowVideoOf(kIronSource);
    else if (Ready(kAdMob, AdFormat::RewardedVideo)) ShowVideoOf(kAdMob);
    else NoVideoReady();
}

// The state is reset before Report, since Report can run a game callback that asks for another
// video. The closing request works only because IsRequestedAdmobRewardBasedVideo was cleared, and
// the zeroed RequestCount gives it a new retry.
void AdController::OnAdmobVideoClosed() {
    const bool rewarded = IsVideoRewarded;
    IsRewardVideoRequested = false;
    IsRequestedAdmobRewardBasedVideo = false;
    RequestCount = 0;
    Report(rewarded);
    RequestAdmobRewardBasedVideo();
}

void AdController::OnIronSourceVideoClosed() {
    IsRewardVideoRequested = false;
    Report(IsVideoRewarded);
    if (AdNetwork* ironSource = Network(kIronSource)) ironSource->Load(AdFormat::RewardedVideo, {}, this);
}

// rewarded is a copy, so clearing the field first does not change the value passed on, even when
// the caller handed in IsVideoRewarded itself.
void AdController::Report(bool rewarded) {
    // Cleared once reported: a later video that is skipped must not pay on this one's reward.
    IsVideoRewarded = false;
    if (AdManager* ads = AdManager::instance.get()) ads->VideoWatchedSuccessfully(rewarded);
}
