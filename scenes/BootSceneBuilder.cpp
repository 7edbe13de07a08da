/*
 * Builds the service pages on one canvas, then a single object carrying the service components,
 * and keeps both across scene loads. Each helper lays out one page, stores its widgets in the
 * fields of the page's component and binds the buttons to that component's handlers. The services
 * are then filled from the content tables, and some are given widgets directly: the loading page
 * goes to the advert manager, the toast to the web view controller. Both objects are marked as
 * kept only when everything under them exists.
 */
#include "scenes/BootSceneBuilder.h"

#include "common/ScreenLayout.h"
#include "content/GameServicesContent.h"
#include "content/ReminderContent.h"
#include "content/ServiceContent.h"
#include "platform/app/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Texture.h"
#include "platform/sdk/StandInGameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/AdvertArt.h"
#include "scenes/MenuSprites.h"
#include "services/AchievementsPage.h"
#include "services/AdController.h"
#include "services/AdManager.h"
#include "services/CallbacksController.h"
#include "services/CoinsAddedPopUp.h"
#include "services/ExitPopUp.h"
#include "services/LeaderboardPage.h"
#include "services/MenuAdPage.h"
#include "services/NotificationController.h"
#include "services/PlayServicesController.h"
#include "services/RatePage.h"
#include "services/SharePage.h"
#include "services/WebViewController.h"
#include "services/WelcomeGiftPage.h"
#include "services/XMLReader.h"

namespace {
using L = ScreenLayout;

// Binds a button to a page method that takes no arguments. A handler that needs one, such as the
// star number in BuildRate, has to write its own lambda.
template <class Page>
void OnClick(Button* button, Page* page, void (Page::*handler)()) {
    // The closure holds a Ref, not the raw pointer, and tests it at each press, so a press after
    // the page is gone does nothing.
    Ref<Page> ref(page);
    button->onClick.push_back([ref, handler] {
        if (ref) (ref.get()->*handler)();
    });
}

// The only page here without a component of its own, so the object itself is returned for Build to
// put in the advert manager's Loading field.
Object* BuildLoading(L& w, Object* canvas) {
    Object* loading = w.Stretch("Loading", canvas);
    loading->AddComponent<Image>()->color = {0.06f, 0.05f, 0.08f, 1};
    w.Label("Title", loading, L::kCentre, {0, 60}, {900, 110}, "RICKSHAW RALLY", 80, TextAnchor::MiddleCenter, L::kSaffron);
    w.Label("Text", loading, L::kCentre, {0, -50}, {600, 70}, "Loading...", 44, TextAnchor::MiddleCenter);
    loading->SetActive(false);
    return loading;
}

// The component sits on the full-screen page with the shade, while its PopUp field gets only the
// panel inside. The coin and rewards pages, rating and sharing follow the same split.
void BuildWelcomeGift(L& w, Object* canvas) {
    Object* page = w.Stretch("WelcomeGiftPage", canvas);
    page->AddComponent<Image>()->color = L::kShade;
    auto* gift = page->AddComponent<WelcomeGiftPage>();
    Image* panel = w.Panel("PopUp", page, L::kCentre, {0, 0}, {640, 420});
    Object* body = &panel->gameObject();
    w.Label("Title", body, L::kTopCentre, {0, -60}, {600, 80}, "WELCOME GIFT", 56, TextAnchor::MiddleCenter, L::kSaffron);
    w.Coin("Coin", body, L::kCentre, {-130, 20}, 90);
    // The caption reads the same constant that Build copies into WelcomeGiftReward, so the amount
    // shown and the amount configured change together.
    gift->Desc = w.Label("Desc", body, L::kCentre, {50, 20}, {320, 90},
                         std::to_string(ServiceContent::kWelcomeGiftReward) + " COINS", 52, TextAnchor::MiddleLeft);
    w.Label("Note", body, L::kCentre, {0, -45}, {600, 50}, "Thanks for joining the rally!", 28, TextAnchor::MiddleCenter);
    Button* claim = w.MakeButton("ClaimBtn", body, L::kBottomCentre, {0, 30}, {300, L::kTouch}, "CLAIM", L::kGreen, 40);
    OnClick(claim, gift, &WelcomeGiftPage::claimBtnClick);
    gift->PopUp = body;
    gift->ClaimBtn = claim;
}

// Desc and RewardDesc start empty: this builder only gives them their place and style, and the
// component holds them to fill in.
void BuildCoinsAdded(L& w, Object* canvas) {
    Object* page = w.Stretch("CoinsAddedPopUp", canvas);
    page->AddComponent<Image>()->color = L::kShade;
    auto* popUp = page->AddComponent<CoinsAddedPopUp>();
    Image* panel = w.Panel("PopUp", page, L::kCentre, {0, 0}, {640, 420});
    Object* body = &panel->gameObject();
    w.Label("Title", body, L::kTopCentre, {0, -60}, {600, 80}, "COINS ADDED", 56, TextAnchor::MiddleCenter, L::kSaffron);
    popUp->Desc = w.Label("Desc", body, L::kCentre, {0, 50}, {600, 60}, "", 36, TextAnchor::MiddleCenter);
    popUp->RewardDesc = w.Label("RewardDesc", body, L::kCentre, {0, -10}, {600, 60}, "", 40, TextAnchor::MiddleCenter, L::kGreen);
    // Appended, not `"+" + ...`: that trips a false -Wrestrict in GCC 12's optimised builds.
    std::string caption(1, '+');
    // Builds the caption from one plus sign, the number and a word: a reward of 50 would read "+50
    // VIDEO". The number is the constant Build also gives the advert manager.
    caption.append(std::to_string(ServiceContent::kRewardToWatchAnotherVideo)).append(" VIDEO");
    Button* more = w.MakeButton("WatchVideoBtn", body, L::kBottomCentre, {-150, 70}, {260, L::kTouch}, caption,
                                L::kSaffron, 32);
    OnClick(more, popUp, &CoinsAddedPopUp::WatchVideoClick);
    Button* close = w.MakeButton("CloseBtn", body, L::kBottomCentre, {150, 70}, {220, L::kTouch}, "OK", L::kButtonGrey, 36);
    OnClick(close, popUp, &CoinsAddedPopUp::Close);
    popUp->PopUp = body;
    popUp->CloseBtn = close;
}

// Two layers: the holder carries the component and stays active, and only the inner Page is
// hidden. Hiding the holder instead would switch the component off along with its picture.
void BuildMenuAd(L& w, Object* canvas) {
    Object* holder = w.Stretch("MenuAdPage", canvas);
    auto* menuAd = holder->AddComponent<MenuAdPage>();
    Object* page = w.Stretch("Page", holder);
    page->AddComponent<Image>()->color = L::kShade;
    Image* picture = w.Box("MenuAdImg", page, L::kCentre, {0, 0}, {960, 540}, Color::white(), 16);
    // The advert picture is itself the button, so a tap anywhere on it counts. It is not made by
    // MakeButton, so its target graphic is set by hand.
    Button* tap = picture->gameObject().AddComponent<Button>();
    tap->targetGraphic = picture;
    OnClick(tap, menuAd, &MenuAdPage::MenuAdClick);
    Button* close = w.MakeButton("CloseBtn", page, L::kCentre, {450, 240}, {L::kTouch, L::kTouch}, "X", L::kRed, 44);
    OnClick(close, menuAd, &MenuAdPage::Close);
    menuAd->Page = page;
    menuAd->MenuAdImg = picture;
    menuAd->CloseBtn = close;
    // The page gets its sprites through this function. The same advert picture yields the same
    // sprite id each time, so showing it again makes no second texture.
    menuAd->spriteOf = [](const std::shared_ptr<const Picture>& advert) { return MenuSprites::Of(advert); };
    page->SetActive(false);
}

// Makes a fixed set of blank rows, pushed from top to bottom, so Rows[0] is the highest place on
// the page. The component receives the row widgets and the "No scores yet" label, and the texts
// are left for it to set.
void BuildLeaderboard(L& w, Object* canvas) {
    Object* holder = w.Stretch("LeaderboardPage", canvas);
    holder->AddComponent<Image>()->color = L::kShade;
    auto* page = holder->AddComponent<LeaderboardPage>();
    Object* body = &w.Panel("PopUp", holder, L::kCentre, {0, 0}, {960, 660})->gameObject();
    w.Label("Title", body, L::kTopCentre, {0, -22}, {600, 84}, "LEADERBOARD", 52, TextAnchor::MiddleCenter, L::kSaffron);
    page->Empty = w.Label("Empty", body, L::kCentre, {0, 0}, {600, 60}, "No scores yet", 34, TextAnchor::MiddleCenter);
    constexpr int kRows = 8;
    for (int i = 0; i < kRows; ++i) {
        // Rows are 58 high and 64 apart, which leaves a gap of 6. The eighth sits at -124 - 64 * 7
        // = -572; a ninth, at -636, would run past the 660-high panel, so raising kRows needs a
        // new layout.
        Image* back = w.Box("Row" + std::to_string(i + 1), body, L::kTopCentre, {0, -124.0f - 64.0f * i}, {880, 58}, L::kCard, 10);
        Object* row = &back->gameObject();
        LeaderboardPage::Row slot;
        slot.back = back;
        slot.rank = w.Label("Rank", row, L::kLeft, {20, 0}, {80, 50}, "", 30, TextAnchor::MiddleLeft);
        slot.name = w.Label("Name", row, L::kLeft, {110, 0}, {500, 50}, "", 30, TextAnchor::MiddleLeft);
        slot.score = w.Label("Score", row, L::kRight, {-20, 0}, {220, 50}, "", 30, TextAnchor::MiddleRight);
        page->Rows.push_back(slot);
    }
    Button* close = w.MakeButton("CloseBtn", body, L::kTopRight, {-20, -20}, {L::kTouch, L::kTouch}, "X", L::kRed, 40);
    OnClick(close, page, &LeaderboardPage::Close);
    page->CloseBtn = close;
}

// Makes one card per catalogue entry in catalogue order, so Rows[i] belongs to kAchievements[i],
// the same index Build uses for AchievementIds. Title and description are fixed here, while the
// status text and progress bar are handed over for the page to set.
void BuildAchievements(L& w, Object* canvas) {
    Object* holder = w.Stretch("AchievementsPage", canvas);
    holder->AddComponent<Image>()->color = L::kShade;
    auto* page = holder->AddComponent<AchievementsPage>();
    Object* body = &w.Panel("PopUp", holder, L::kCentre, {0, 0}, {1200, 680})->gameObject();
    w.Label("Title", body, L::kTopCentre, {0, -22}, {600, 84}, "ACHIEVEMENTS", 52, TextAnchor::MiddleCenter, L::kSaffron);
    const auto& all = GameServicesContent::kAchievements;
    for (size_t i = 0; i < all.size(); ++i) {
        // Two columns of five, in level order down each column.
        const float x = i < 5 ? -290.0f : 290.0f;
        // For i = 7 the card is in the right column (x = 290) at row 7 % 5 = 2, so y = -124 - 216
        // = -340. The grid holds ten: an entry with i = 10 would land on the card of i = 5.
        const float y = -124.0f - 108.0f * static_cast<float>(i % 5);
        Image* back = w.Box("Achievement" + std::to_string(i + 1), body, L::kTopCentre, {x, y}, {560, 100}, L::kCard, 10);
        Object* row = &back->gameObject();
        AchievementsPage::Row slot;
        slot.back = back;
        slot.title = w.Label("Title", row, L::kTopLeft, {20, -8}, {350, 38}, all[i].title, 28, TextAnchor::MiddleLeft);
        slot.desc = w.Label("Desc", row, L::kTopLeft, {20, -46}, {390, 28}, all[i].description, 20, TextAnchor::MiddleLeft,
                            {0.8f, 0.8f, 0.84f});
        slot.status = w.Label("Status", row, L::kTopRight, {-20, -8}, {160, 38}, "", 24, TextAnchor::MiddleRight);
        slot.bar = w.Bar("Progress", row, L::kBottomLeft, {20, 12}, {520, 10}, L::kSaffron);
        page->Rows.push_back(slot);
    }
    Button* close = w.MakeButton("CloseBtn", body, L::kTopRight, {-20, -20}, {L::kTouch, L::kTouch}, "X", L::kRed, 40);
    OnClick(close, page, &AchievementsPage::Close);
    page->CloseBtn = close;
}

void BuildRate(L& w, Object* canvas) {
    Object* page = w.Stretch("RatePage", canvas);
    page->AddComponent<Image>()->color = L::kShade;
    auto* rate = page->AddComponent<RatePage>();
    Image* panel = w.Panel("PopUp", page, L::kCentre, {0, 0}, {680, 460});
    Object* body = &panel->gameObject();
    w.Label("Title", body, L::kTopCentre, {0, -56}, {640, 80}, "RATE US", 56, TextAnchor::MiddleCenter, L::kSaffron);
    Text* desc = w.Label("Desc", body, L::kTopCentre, {0, -140}, {620, 80}, "How do you like the rally?", 30,
                         TextAnchor::MiddleCenter);
    desc->wrap = true;
    rate->Desc = desc;
    // Each star is a button with a dim star; its lit star lies over it.
    for (int i = 0; i < 5; ++i) {
        // Offsets run from -232 to 232 in steps of 116, so the third star (i = 2) is at x = 0 and
        // the row is centred in the panel.
        Button* star = w.MakeButton("Star" + std::to_string(i + 1), body, L::kCentre, {-232.0f + 116.0f * static_cast<float>(i), -36},
                                    {L::kTouch, L::kTouch}, "", L::kCard, 30);
        w.Label("Empty", &star->gameObject(), L::kCentre, {0, 4}, {L::kTouch, L::kTouch}, "\u2605", 72, TextAnchor::MiddleCenter,
                {0.45f, 0.46f, 0.52f});
        Text* fill = w.Label("FillStar", &star->gameObject(), L::kCentre, {0, 4}, {L::kTouch, L::kTouch}, "\u2605", 72,
                             TextAnchor::MiddleCenter, L::kSaffron);
        // FillStars is filled from left to right, so index i is the lit part of star i + 1. Hiding
        // it uncovers the dim star beneath.
        rate->FillStars.push_back(Ref<Object>(&fill->gameObject()));
        Ref<RatePage> ref(rate);
        // The number is captured by value, so each star keeps its own; a reference to i would
        // dangle once the loop ends. Stars are reported from 1 to 5, not from 0.
        star->onClick.push_back([ref, i] {
            if (ref) ref->StarClick(i + 1);
        });
    }
    Button* rateBtn = w.MakeButton("RateBtn", body, L::kBottomCentre, {0, 30}, {300, L::kTouch}, "RATE", L::kGreen, 40);
    OnClick(rateBtn, rate, &RatePage::RateClick);
    // Has the same anchor, offset and size as the RATE button, so the two overlap exactly. The
    // page holds both, and showing them together would leave one covered.
    Button* thanks = w.MakeButton("ThankYouBtn", body, L::kBottomCentre, {0, 30}, {300, L::kTouch}, "THANK YOU", L::kButtonGrey, 36);
    OnClick(thanks, rate, &RatePage::ThankYouClick);
    rate->PopUp = body;
    rate->RateBtn = rateBtn;
    rate->ThankYouBtn = thanks;
}

// Only the widgets are wired here. The address to share is not part of the page: Build sets it on
// the advert manager as ShareUrl.
void BuildShare(L& w, Object* canvas) {
    Object* page = w.Stretch("SharePage", canvas);
    page->AddComponent<Image>()->color = L::kShade;
    auto* share = page->AddComponent<SharePage>();
    Image* panel = w.Panel("PopUp", page, L::kCentre, {0, 0}, {680, 420});
    Object* body = &panel->gameObject();
    w.Label("Title", body, L::kTopCentre, {0, -56}, {640, 80}, "SHARE", 56, TextAnchor::MiddleCenter, L::kSaffron);
    Text* desc = w.Label("Desc", body, L::kCentre, {0, 30}, {620, 110}, "Race your friends: share the game!", 32,
                         TextAnchor::MiddleCenter);
    desc->wrap = true;
    share->Desc = desc;
    Button* shareBtn = w.MakeButton("ShareBtn", body, L::kBottomCentre, {-150, 40}, {260, L::kTouch}, "SHARE", L::kSaffron, 40);
    OnClick(shareBtn, share, &SharePage::ShareClick);
    Button* close = w.MakeButton("CloseBtn", body, L::kBottomCentre, {150, 40}, {220, L::kTouch}, "LATER", L::kButtonGrey, 36);
    OnClick(close, share, &SharePage::Close);
    share->PopUp = body;
    share->CloseBtn = close;
}

void BuildExitPrompt(L& w, Object* canvas) {
    // The component's object stays active: it hears the back key every frame.
    Object* holder = w.Stretch("ExitPopUp", canvas);
    auto* exit = holder->AddComponent<ExitPopUp>();
    // The shade belongs to this inner object, so hiding the prompt also removes the dimming while
    // the holder stays active.
    Object* prompt = w.Stretch("ExitInNoNet", holder);
    prompt->AddComponent<Image>()->color = L::kShade;
    Image* panel = w.Panel("PopUp", prompt, L::kCentre, {0, 0}, {600, 360});
    Object* body = &panel->gameObject();
    w.Label("Title", body, L::kTopCentre, {0, -56}, {560, 80}, "EXIT GAME?", 56, TextAnchor::MiddleCenter, L::kSaffron);
    w.Label("Note", body, L::kCentre, {0, 10}, {560, 50}, "The rally will wait for you.", 30, TextAnchor::MiddleCenter);
    Button* yes = w.MakeButton("YesBtn", body, L::kBottomCentre, {-130, 36}, {220, L::kTouch}, "YES", L::kRed, 40);
    OnClick(yes, exit, &ExitPopUp::YesClick);
    Button* no = w.MakeButton("NoBtn", body, L::kBottomCentre, {130, 36}, {220, L::kTouch}, "NO", L::kGreen, 40);
    OnClick(no, exit, &ExitPopUp::NoClick);
    // ExitInNoNet is the shade and panel together, and PopUp is the panel alone. Swapping them
    // would leave the shade on screen when the prompt is hidden.
    exit->ExitInNoNet = prompt;
    exit->PopUp = body;
    exit->YesBtn = yes;
    exit->NoBtn = no;
    prompt->SetActive(false);
}

// The toast has no component of its own: its text and panel are handed to the web view controller,
// which must therefore exist before this runs.
void BuildToast(L& w, Object* canvas, WebViewController& web) {
    // Two lines of room (a reminder's text or a shared link can be long), below the title page's
    // name and clear of its buttons.
    Image* toast = w.Panel("Toast", canvas, L::kTopCentre, {0, -244}, {1040, 110}, {0.1f, 0.1f, 0.12f, 0.9f});
    Text* text = w.Label("Text", &toast->gameObject(), L::kCentre, {0, 0}, {1000, 100}, "", 30, TextAnchor::MiddleCenter);
    text->wrap = true;
    web.toastText = text;
    web.toastPanel = &toast->gameObject();
    toast->gameObject().SetActive(false);
}
}  // namespace

// The engine may be null: both uses of it are guarded, and the pages and services are built either
// way.
void BootSceneBuilder::Build(Scene& scene) {
    Engine* engine = Engine::instance();
    L w(scene);

    // The pages first, so the services find them when they start.
    Object* canvas = w.CanvasRoot("ServicePages", kPagesSortingOrder);
    Object* loading = BuildLoading(w, canvas);
    BuildWelcomeGift(w, canvas);
    BuildCoinsAdded(w, canvas);
    BuildMenuAd(w, canvas);
    BuildLeaderboard(w, canvas);
    BuildAchievements(w, canvas);
    BuildRate(w, canvas);
    BuildShare(w, canvas);
    BuildExitPrompt(w, canvas);

    // The services share one object, so a single call at the end keeps them all.
    Object* services = scene.CreateObject("AdManager");
    auto* ads = services->AddComponent<AdManager>();
    ads->Loading = loading;
    ads->Game_Category = AdManager::GameCategory::Racing;
    // Derived from Game_Category, so the category has to be set first.
    ads->MenuAdUrl = AdManager::MenuAdPath(ads->Game_Category);
    ads->AllCommonUrl = AdManager::kAllCommonPath;
    ads->WelcomeGiftReward = ServiceContent::kWelcomeGiftReward;
    ads->RewardToWatchAnotherVideo = ServiceContent::kRewardToWatchAnotherVideo;
    ads->ShareUrl = ServiceContent::kShareUrl;
    ads->YoutubeUrl = ServiceContent::kYoutubeUrl;
    ads->TwitterUrl = ServiceContent::kTwitterUrl;
    ads->FacebookUrl = ServiceContent::kFacebookUrl;
    ads->InstagramUrl = ServiceContent::kInstagramUrl;
    services->AddComponent<AdController>();
    services->AddComponent<CallbacksController>();
    auto* play = services->AddComponent<PlayServicesController>();
    play->UnlockAchievementsInLvls.assign(GameServicesContent::kUnlockAchievementsInLvls.begin(),
                                          GameServicesContent::kUnlockAchievementsInLvls.end());
    // The loop runs over the component's id slots, not the catalogue, so the catalogue needs at
    // least as many entries as there are slots.
    for (size_t i = 0; i < play->AchievementIds.size(); ++i) play->AchievementIds[i] = GameServicesContent::kAchievements[i].id;
    play->LeaderboardId = GameServicesContent::kLeaderboardId;
    // The names and scores are copied into owned strings and wide integers, then moved into the
    // call. They are filed under LeaderboardId, which is why that is assigned first.
    std::vector<std::pair<std::string, long long>> others;
    for (const auto& [name, score] : GameServicesContent::OtherPlayers()) others.emplace_back(name, score);
    play->standIn()->SetOtherPlayers(play->LeaderboardId, std::move(others));
    auto* web = services->AddComponent<WebViewController>();
    web->packageName = ServiceContent::kPackageIdentifier;
    web->storePageBase = ServiceContent::kStorePageBase;
    BuildToast(w, canvas, *web);
    auto* notifications = services->AddComponent<NotificationController>();
    // The three lists run in parallel: entry i of each describes reminder i, so the third
    // reminder's coins are RewardCoins[2]. Adding to one list alone would shift the rewards
    // against their texts.
    for (const auto& reminder : ReminderContent::Reminders()) {
        notifications->LocalNotifications.push_back(reminder.text);
        notifications->RewardTypeList.push_back(reminder.reward);
        notifications->RewardCoins.push_back(reminder.coins);
    }
    notifications->BuiltInAppIDs = ReminderContent::BuiltInAppIDs();
    notifications->BuiltInProjectID = ReminderContent::kBuiltInProjectID;
    auto* reader = services->AddComponent<XMLReader>();
    reader->packageName = ServiceContent::kPackageIdentifier;
    reader->serverBase = ServiceContent::BuiltInServerBase();
    // A configuration address in the engine's service options replaces the built-in one; with no
    // engine or no such option the built-in one stands.
    if (engine && engine->serviceOptions().configUrl) reader->serverBase = *engine->serviceOptions().configUrl;

    // Kept once whole: a kept object's children must be made in the kept scene.
    Object::DontDestroyOnLoad(canvas);
    // The services hold references to widgets on the canvas, such as Loading and the toast, so the
    // two objects have to be kept together.
    Object::DontDestroyOnLoad(services);
    if (engine) AdvertArt::Use(engine->ads());
}
