/*
 * Decides when adverts, reward videos, prompts and the menu scene appear, and leaves the actual
 * work to other controllers and pages, reached through their instance references. Start runs the
 * boot decision, then sets two rotation cursors that pick the network for interstitials and for
 * rewarded videos. Pages report through RunActions, which loads adverts ahead of need and
 * schedules ShowAd by name; ShowAd keeps the gap between interstitials and moves its cursor on. A
 * video's result comes back through VideoWatchedSuccessfully, which hands it to a waiting one-time
 * callback or else to CallbacksController.
 */
#include "services/AdManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "services/AdController.h"
#include "services/CallbacksController.h"
#include "services/LCMoreGames.h"
#include "services/MenuAdPage.h"
#include "services/PlayServicesController.h"
#include "services/RatePage.h"
#include "services/SharePage.h"
#include "services/SocialBtnsController.h"
#include "services/WebViewController.h"
#include "services/WelcomeGiftPage.h"

namespace {
constexpr float kMenuWait = 8;  // the longest the boot waits for the menu advert picture

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }
}  // namespace

std::string AdManager::MenuAdPath(GameCategory category) {
    switch (category) {
        case GameCategory::Driving: return "ads2018/Driving.xml";
        case GameCategory::Simulation: return "ads2018/Simulation.xml";
        case GameCategory::Action: return "ads2018/Action.xml";
        case GameCategory::Racing: return "ads2018/Racing.xml";
        case GameCategory::Casual: return "ads2018/Casual.xml";
        case GameCategory::Tapping: return "ads2018/Tapping.xml";
        case GameCategory::Match3: return "ads2018/Match3.xml";
        case GameCategory::Other: return "ads2018/Innovative.xml";
    }
    return {};
}

AdManager::AdManager() {
    // Invoke and CancelInvoke refer to these methods by name, so each string must match the one
    // used at the call.
    DefineInvokable("ShowAd", &AdManager::ShowAd);
    DefineInvokable("RequestAdWithDelay", &AdManager::RequestAdWithDelay);
    DefineInvokable("ShowRatePopUp", &AdManager::ShowRatePopUp);
    DefineInvokable("ShowSharePopUp", &AdManager::ShowSharePopUp);
}

void AdManager::Awake() {
    instance = this;
    // Back-dating the last advert by a full AdDelay lets the first one through at once: with 90
    // the field is -90, and -90 + 90 = 0 is already reached at time 0.
    LastAdShownTime = -static_cast<float>(AdDelay);
    if (MenuAdUrl.empty()) MenuAdUrl = MenuAdPath(Game_Category);
    if (Runtime* runtime = Runtime::current()) {
        Ref<AdManager> self(this);
        runtime->scenes().AddSceneLoadedListener(*this, [self](Scene& scene) {
            if (self) self->OnSceneLoaded(scene);
        });
    }
}

void AdManager::Start() {
    bootStartedAt_ = Time::realtimeSinceStartup();
    if (Loading) Loading->SetActive(true);
    BootDecision();
    // SessionCount keeps the number of earlier launches, 0 on the first, while the stored value
    // already counts this one.
    SessionCount = Prefs::GetInt(ProfileKeys::SessionCount, 0);
    Prefs::SetInt(ProfileKeys::SessionCount, SessionCount + 1);
    gameObject().SetName("AdManager");
    SetInitialAdIndex();
}

// The first launch stores the gift key before opening the gift page, so a later call finds the key
// and takes the menu branch. Loading is hidden for the gift page and shown again only when a menu
// wait begins.
void AdManager::BootDecision() {
    if (Loading) Loading->SetActive(false);
    if (Prefs::HasKey(ProfileKeys::IsGotWelcomeGift)) {
        if (IsMenuLoaded) return;
        if (Loading) Loading->SetActive(true);
        OpenMenuScene(menuAdImg ? 0 : kMenuWait, false);
        return;
    }
    Prefs::SetString(ProfileKeys::IsGotWelcomeGift, "true");
    if (WelcomeGiftPage* gift = WelcomeGiftPage::instance.get()) gift->Open();
    else OpenMenuScene(kMenuWait, false);  // a build without the page still reaches the menu
}

// --- boot -----------------------------------------------------------------------------------

void AdManager::OpenMenuScene(float waitTime, bool IsFromXml) {
    if (IsFromXml) Log::Info("----------- menu advert arrived: opening the menu");
    // Several waits may run at once, for example the 8 second fallback and a shorter one started
    // when the picture arrives; the first to finish opens the menu. IsFromXml affects only the log
    // line.
    menuSequences_.push_back(StartCoroutine(OpenMenuSceneSequence(waitTime)));
}

Coroutine AdManager::OpenMenuSceneSequence(float waitTime) {
    co_await WaitForSeconds(waitTime);
    // Another wait may have opened the menu while this one slept. Setting the flag before the load
    // keeps the scene from being requested twice.
    if (IsMenuLoaded) co_return;
    IsMenuLoaded = true;
    menuOpenedAfterSeconds = Time::realtimeSinceStartup() - bootStartedAt_;
    // The other waits would find IsMenuLoaded set; they are dropped rather than left to run.
    const std::vector<SequenceId> others = std::exchange(menuSequences_, {});
    if (Runtime* runtime = Runtime::current()) runtime->scenes().LoadScene(1);
    for (SequenceId id : others) StopCoroutine(id);
}

void AdManager::OnSceneLoaded(Scene& scene) {
    // The menu is at build position 1.
    if (scene.buildIndex() == 1 && Loading) Loading->SetActive(false);
    // Slot n of AdInPages is switched on by the value n + 1, here slot 0 by 1. The test runs for
    // each loaded scene and the flag is set only when a page was found, so a late picture or page
    // gets its chance at the next load.
    if (AdInPages[0] == 1 && menuAdImg && !IsMenuAdOpened) {
        if (MenuAdPage* page = MenuAdPage::instance.get()) {
            page->Open();
            IsMenuAdOpened = true;
        }
    }
}

// --- page hooks -----------------------------------------------------------------------------

void AdManager::RunActions(PageType CurrentPage, int LvlNo, int score) {
    lastPage = CurrentPage;
    lastLevel = LvlNo;
    lastScore = score;
    ++runs;
    // Menu and InGame request adverts for the pages that follow, and those pages schedule the
    // show. With the default slots {1, 0, 0, 4, 0, 6}, InGame requests an interstitial, Menu does
    // not, and only LC and LF schedule one.
    switch (CurrentPage) {
        case PageType::Menu:
            if (PlayServicesController* play = PlayServicesController::instance.get()) play->CheckAutoSignIn();
            if (AdInPages[1] == 2 || AdInPages[2] == 3) RequestAd();
            RequestRewardVideo();
            break;
        case PageType::LvlSelection:
            RequestRewardVideo();
            if (AdInPages[1] == 2) ScheduleShowAd(LsAdDelay);
            break;
        case PageType::Upgrade:
            RequestRewardVideo();
            if (AdInPages[2] == 3) ScheduleShowAd(LsAdDelay);
            break;
        case PageType::InGame:
            RequestRewardVideo();
            if (AdInPages[3] == 4 || AdInPages[4] == 5 || AdInPages[5] == 6) RequestAd();
            break;
        case PageType::LC:
            isPopUpOpened = CheckAndDisplayPopUp(LvlNo);
            if (AdInPages[3] == 4) ScheduleShowAd(LcAdDelay);
            UnlockAchievements(LvlNo);
            if (score > 0) SubmitScore(score);
            break;
        case PageType::LF:
            if (AdInPages[5] == 6) ScheduleShowAd(LfAdDelay);
            break;
        case PageType::PreLF:
            if (AdInPages[4] == 5) ScheduleShowAd(PreLfAdDelay);
            break;
    }
}

void AdManager::ScheduleShowAd(float delay) { Invoke("ShowAd", delay); }

// --- rotation -------------------------------------------------------------------------------

void AdManager::SetInitialAdIndex() {
    // Starting at -1 makes the first advance land on entry 0. The list {1, 2, 3} gives cursor 0
    // and code 1; {0, 2, 3} skips to cursor 1 and code 2. An empty list leaves -1, which the show
    // methods refuse.
    AdIndexAtRAdsList = -1;
    AdIndexAtVideoRAdsList = -1;
    RotationAdCheckCount = 0;
    RotationVideoAdCheckCount = 0;
    AdvanceAdIndex();
    AdvanceVideoAdIndex();
}

namespace {
// One advance of a rotation cursor: a 0 entry is skipped, but the check count stops the search
// on its third check, so an all-zero list cannot spin.
void Advance(const std::vector<int>& list, int& cursor, int& checks) {
    if (list.empty()) return;
    // From cursor 0 in {1, 0, 3}, the first check lands on the 0 at index 1 and the second on the
    // 3 at index 2, where the search ends. The counter belongs to the caller and carries over, so
    // it must be set to 0 before each advance. If the search ends on a 0 entry, the show methods
    // only log it.
    do {
        ++checks;
        cursor = cursor + 1 >= static_cast<int>(list.size()) ? 0 : cursor + 1;
    } while (list[static_cast<size_t>(cursor)] == 0 && checks < 3);
}
}  // namespace

void AdManager::AdvanceAdIndex() { Advance(RotationAdsList, AdIndexAtRAdsList, RotationAdCheckCount); }
void AdManager::AdvanceVideoAdIndex() { Advance(RotationVideoAdsList, AdIndexAtVideoRAdsList, RotationVideoAdCheckCount); }

// --- interstitials --------------------------------------------------------------------------

void AdManager::RequestAd() {
    if (!isWifi_OR_Data_Availble()) return;
    CancelInvoke("RequestAdWithDelay");
    const float now = Time::time();
    const float openAt = LastAdShownTime + static_cast<float>(AdDelay);
    // Waits half of the remaining gap, so the request goes out before the next advert may be
    // shown. Last shown at 100 with AdDelay 90 and now 110: the gap ends at 190, 80 seconds
    // remain, and the request runs after 40, at 150.
    if (now < openAt) Invoke("RequestAdWithDelay", (openAt - now) / 2);
    else RequestAdWithDelay();
}

void AdManager::RequestAdWithDelay() {
    AdController* adapter = AdController::instance.get();
    if (!adapter) return;
    const auto& list = RotationAdsList;
    // A cursor outside the list gives -1, which matches no network code, so neither load below is
    // started.
    const int current = AdIndexAtRAdsList >= 0 && AdIndexAtRAdsList < static_cast<int>(list.size())
                            ? list[static_cast<size_t>(AdIndexAtRAdsList)]
                            : -1;
    if (list.size() > 1 && list[1] != 0 && current == AdMob) adapter->RequestAdmobInterstitial();
    if (!list.empty() && list[0] != 0 && current == IronSource) adapter->LoadIronSourceInterstitial();
    if (Contains(list, Onyx)) adapter->EnableOnyxInterstitial();
}

void AdManager::ShowAd() {
    // The gap is tested again here because pages schedule this without looking at it: after an
    // advert at 100 with AdDelay 90, a call at 150 returns and one at 190 goes on. A refused call
    // leaves the cursor alone, so the same network keeps its turn.
    const bool open = Time::time() >= LastAdShownTime + static_cast<float>(AdDelay);
    if (AdIndexAtRAdsList < 0 || AdIndexAtRAdsList >= static_cast<int>(RotationAdsList.size()) || !open) {
        Log::Info("------- Wait for addelay or Ads Not Activated");
        return;
    }
    AdController* adapter = AdController::instance.get();
    switch (RotationAdsList[static_cast<size_t>(AdIndexAtRAdsList)]) {
        case IronSource: if (adapter) adapter->ShowIronSourceInterstitial(); break;
        case AdMob: if (adapter) adapter->ShowAdmobInterstitial(); break;
        case Onyx: if (adapter) adapter->ShowOnyxAd(); break;
        default: Log::Info("----------- Ads Not Activated"); break;
    }
    // The gap and the rotation both count attempts: they move on without hearing whether the
    // network had an advert to show.
    LastAdShownTime = Time::time();
    RotationAdCheckCount = 0;
    AdvanceAdIndex();
}

// --- rewarded videos ------------------------------------------------------------------------

void AdManager::RequestRewardVideo() {
    AdController* adapter = AdController::instance.get();
    if (!adapter) return;
    // Goes by the whole list rather than the cursor, so AdMob and Onyx videos are prepared before
    // their turn comes.
    for (int code : RotationVideoAdsList)
        if (code == AdMob) adapter->RequestAdmobRewardBasedVideo();
    if (Contains(RotationVideoAdsList, Onyx)) adapter->EnableOnyxReward();
}

void AdManager::ShowRewardVideo(int coins, RewardType type) {
    // Kept in fields because the result arrives later and carries only a rewarded flag.
    VideoRewardCoins = coins;
    VideoRewardType = type;
    ShowVideoUnderCursor();
}

void AdManager::ShowVideoUnderCursor() {
    if (AdIndexAtVideoRAdsList < 0 || RotationVideoAdsList.empty()) return;
    if (AdController* adapter = AdController::instance.get()) {
        switch (RotationVideoAdsList[static_cast<size_t>(AdIndexAtVideoRAdsList)]) {
            case IronSource: adapter->ShowIronSourceRewardVideo(); break;
            case AdMob: adapter->ShowAdmobRewardBasedVideo(); break;
            case Onyx: adapter->ShowOnyxRewardedVideoAd(); break;
            default: Log::Info("----------- Ads Not Activated"); break;
        }
    }
    // The turn passes to the next network after each call; unlike interstitials, videos have no
    // minimum gap.
    RotationVideoAdCheckCount = 0;
    AdvanceVideoAdIndex();
}

void AdManager::ShowRewardVideoWithCallback(std::function<void(bool)> callback) {
    // Stored before the video starts so that the result finds it. A new callback replaces one
    // still waiting.
    RewardSuccessEvent = std::move(callback);
    ShowVideoUnderCursor();
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
    if (RewardSuccessEvent) {
        // Taken out of the field before the call: the callback may ask for another video and store
        // a new callback, which clearing afterwards would erase. This also makes each stored
        // callback run at most once.
        const std::function<void(bool)> callback = std::exchange(RewardSuccessEvent, {});
        callback(isRewarded);
        return;
    }
    if (CallbacksController* callbacks = CallbacksController::instance.get()) callbacks->VideoRewardCallback(isRewarded);
}

// --- coins and pop-ups ----------------------------------------------------------------------

bool AdManager::CheckAndDisplayPopUp(int LvlNo) {
    // Rating comes first, so a level in both lists gets the share prompt only once IsRated no
    // longer reads "false". A missing key counts as "false".
    if (isWifi_OR_Data_Availble() && Contains(RatingPopInLevels, LvlNo) &&
        Prefs::GetString(ProfileKeys::IsRated, "false") == "false") {
        Invoke("ShowRatePopUp", PopUpDelayTime);
        // True means a prompt is scheduled PopUpDelayTime seconds ahead, not that it is on screen.
        return true;
    }
    if (isWifi_OR_Data_Availble() && Contains(SharingPopInLevels, LvlNo) &&
        Prefs::GetString(ProfileKeys::IsFBShared, "false") == "false") {
        Invoke("ShowSharePopUp", PopUpDelayTime);
        return true;
    }
    return false;
}

void AdManager::AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc) {
    StartCoroutine(AddCoinsAfter(waitTime, coins, TypeofDesc));
}

Coroutine AdManager::AddCoinsAfter(float waitTime, int coins, RewardDescType desc) {
    co_await WaitForSeconds(waitTime);
    // Looked up after the wait, so the controller present at that moment gets the coins; with
    // none, nothing is added.
    if (CallbacksController* callbacks = CallbacksController::instance.get())
        callbacks->AddCoins(coins, desc, RewardType::Coins);
}

// --- social ---------------------------------------------------------------------------------

void AdManager::FacebookShare(int rewardCoins) {
    WebViewController::FBShare(ShareUrl);
    if (rewardCoins > 0) AddCoinsWithDelay(2, rewardCoins, RewardDescType::Sharing);
}

void AdManager::ShareIT() { WebViewController::shareIt(static_cast<int>(RewardDescType::Sharing)); }

void AdManager::Follow(const std::string& url, std::string_view usedKey, int rewardCoins) {
    WebViewController::OpenUrl(url);
    // The key is set as soon as the page is asked for, ahead of the coins that follow 2 seconds
    // later.
    Prefs::SetString(usedKey, "true");
    if (rewardCoins > 0) AddCoinsWithDelay(2, rewardCoins, RewardDescType::Sharing);
}

void AdManager::YoutubeSubscribe(int rewardCoins) { Follow(YoutubeUrl, ProfileKeys::YoutubeUsed, rewardCoins); }
void AdManager::TwitterFollow(int rewardCoins) { Follow(TwitterUrl, ProfileKeys::TwitterUsed, rewardCoins); }
void AdManager::FBLike(int rewardCoins) { Follow(FacebookUrl, ProfileKeys::FacebookUsed, rewardCoins); }
void AdManager::InstagramFollow(int rewardCoins) { Follow(InstagramUrl, ProfileKeys::InstagramUsed, rewardCoins); }

// --- forwarders -----------------------------------------------------------------------------

void AdManager::ShowToast(const std::string& msg) { WebViewController::ShowToastMessage(msg); }
// Also reached by name through Invoke, so the page is looked up when the delay ends; without one,
// nothing opens.
void AdManager::ShowRatePopUp() {
    if (RatePage* page = RatePage::instance.get()) page->Open();
}
void AdManager::ShowSharePopUp() {
    if (SharePage* page = SharePage::instance.get()) page->Open();
}
// The desktop has no web view: the more-games page opens in the browser.
void AdManager::ShowMoreGames() { WebViewController::OpenUrl(MgLink); }
void AdManager::ShowLeaderBoards() {
    if (PlayServicesController* play = PlayServicesController::instance.get()) play->ShowLeaderBoards();
}
void AdManager::ShowAchievements() {
    if (PlayServicesController* play = PlayServicesController::instance.get()) play->ShowAchievements();
}
void AdManager::UnlockAchievements(int LvlNo) {
    if (PlayServicesController* play = PlayServicesController::instance.get()) play->Check_UnlockAchievement(LvlNo);
}
void AdManager::SubmitScore(int score) {
    if (PlayServicesController* play = PlayServicesController::instance.get()) play->SubmitScoreToLB(score);
}
void AdManager::ShowSocialBtns() {
    if (SocialBtnsController* social = SocialBtnsController::instance.get()) social->Open();
}
void AdManager::HideSocialBtns() {
    if (SocialBtnsController* social = SocialBtnsController::instance.get()) social->Close();
}
void AdManager::ShowLCMoreGames() {
    if (LCMoreGames* strip = LCMoreGames::instance.get()) strip->Open();
}
void AdManager::HideLCMoreGames() {
    if (LCMoreGames* strip = LCMoreGames::instance.get()) strip->Close();
}
