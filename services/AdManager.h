#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/net/Picture.h"

class Object;
class Scene;

// The one long-lived service object: when and through which network an interstitial or a rewarded
// video is shown, the boot sequence (welcome gift or menu), the launch count, the rate/share
// prompts after a won level, the social rewards and the hand-over of coin rewards. Created in the
// boot scene and kept across scene loads; the remote configuration overwrites most tunables.
class AdManager : public Component {
public:
    enum class GameCategory { Driving = 0, Simulation = 1, Action = 2, Racing = 3, Casual = 4, Tapping = 5, Match3 = 6, Other = 7 };
    enum class PageType { Menu = 0, LvlSelection = 1, Upgrade = 2, InGame = 3, LC = 4, LF = 5, PreLF = 6 };
    enum class RewardType { WelcomeGift = 0, Coins = 1, DoubleCoins = 2, Resume = 3, WatchVideoAgain = 4 };
    enum class RewardDescType { WelcomeGift = 0, WatchVideo = 1, Sharing = 2, Rating = 3, Notification = 4, Other = 5 };
    // The networks' codes in the rotation lists and AdInPages.
    enum AdNetworkCode { NoNetwork = 0, IronSource = 1, AdMob = 2, Onyx = 3 };

    static inline Ref<AdManager> instance;

    // The menu-advert file of a category, relative to the file server ("ads2018/Racing.xml");
    // empty for a value outside the enumeration.
    static std::string MenuAdPath(GameCategory category);
    static constexpr const char* kAllCommonPath = "ads2018/allcomman.xml";

    Ref<Object> Loading;
    GameCategory Game_Category = GameCategory::Racing;
    float menuAdDelay = 1;
    std::string AllCommonUrl;
    std::vector<int> RatingPopInLevels;
    std::vector<int> SharingPopInLevels;
    std::string ShareUrl;
    bool IsMenuAdOpened = false;
    bool IsUpgradeShownInMenu = false;
    float PopUpDelayTime = 1;
    int PageNavigateCount = 0;
    int SessionCount = 0;
    int AdIndexAtRAdsList = -1;
    int AdIndexAtVideoRAdsList = -1;
    int WelcomeGiftReward = 500;
    int RewardToWatchAnotherVideo = 100;
    std::string RateDesc, ShareDesc;
    std::array<int, 6> AdInPages{1, 0, 0, 4, 0, 6};
    std::vector<int> RotationAdsList{1, 2, 3};
    std::vector<int> RotationVideoAdsList{1, 2, 3};
    int AdDelay = 90;
    float LcAdDelay = 0, LfAdDelay = 0, PreLfAdDelay = 0, LsAdDelay = 0, UpgradeAdDelay = 0;
    int RateCoins = 0, ShareCoins = 0;
    int VideoRewardCoins = 0;
    RewardType VideoRewardType = RewardType::Coins;
    int VideoRewardPriority = 0;
    float LastAdShownTime = 0;
    std::shared_ptr<const Picture> menuAdImg;
    std::string MenuAdImgLink, MenuAdLinkTo, MgLink, ExitLink;
    bool IsMenuLoaded = false;
    std::string MenuAdUrl;
    std::vector<std::shared_ptr<const Picture>> MgImgList;
    std::vector<std::string> MgImgLinkList, MgLinkToList;
    std::function<void(bool)> RewardSuccessEvent;
    bool isPopUpOpened = false;
    int RotationAdCheckCount = 0, RotationVideoAdCheckCount = 0;
    // The social pages opened by the follow rewards (configuration of this build).
    std::string YoutubeUrl, TwitterUrl, FacebookUrl, InstagramUrl;

    // Whether the configuration server answered the reachability probe (set by XMLReader); false
    // until it has, and always with the network switched off.
    bool networkReachable = false;
    // The last page hook received (the pages' tests read it).
    PageType lastPage = PageType::Menu;
    int lastLevel = 0, lastScore = 0, runs = 0;
    // Real seconds from the boot's start to the menu's load request; negative until then.
    float menuOpenedAfterSeconds = -1;

    AdManager();

    void Awake() override;
    void Start() override;

    // The boot decision: the welcome gift on the first launch, else the menu (at once when the
    // menu advert picture is here, else after 8 s).
    void BootDecision();
    void OpenMenuScene(float waitTime, bool IsFromXml);

    void RunActions(PageType CurrentPage, int LvlNo, int score);
    void SetInitialAdIndex();
    void RequestAd();
    void RequestAdWithDelay();
    void ShowAd();
    void RequestRewardVideo();
    void ShowRewardVideo(int coins, RewardType type);
    void ShowRewardVideoWithCallback(std::function<void(bool)> callback);
    void VideoWatchedSuccessfully(bool isRewarded);
    bool CheckAndDisplayPopUp(int LvlNo);
    void AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc);

    void FacebookShare(int rewardCoins);
    void ShareIT();
    void YoutubeSubscribe(int rewardCoins);
    void TwitterFollow(int rewardCoins);
    void FBLike(int rewardCoins);
    void InstagramFollow(int rewardCoins);

    void ShowToast(const std::string& msg);
    void ShowRatePopUp();
    void ShowSharePopUp();
    void ShowMoreGames();
    void ShowLeaderBoards();
    void ShowAchievements();
    void UnlockAchievements(int LvlNo);
    void SubmitScore(int score);
    void ShowSocialBtns();
    void HideSocialBtns();
    void ShowLCMoreGames();
    void HideLCMoreGames();
    bool isWifi_OR_Data_Availble() const { return networkReachable; }

private:
    Coroutine OpenMenuSceneSequence(float waitTime);
    Coroutine AddCoinsAfter(float waitTime, int coins, RewardDescType desc);
    void OnSceneLoaded(Scene& scene);
    void AdvanceAdIndex();
    void AdvanceVideoAdIndex();
    void ScheduleShowAd(float delay);
    void ShowVideoUnderCursor();
    void Follow(const std::string& url, std::string_view usedKey, int rewardCoins);
    std::vector<SequenceId> menuSequences_;
    float bootStartedAt_ = 0;
};
