#include "scenes/BootSceneBuilder.h"

#include "common/ScreenLayout.h"
#include "content/ReminderContent.h"
#include "content/ServiceContent.h"
#include "platform/app/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/AdvertArt.h"
#include "scenes/MenuSprites.h"
#include "services/AdController.h"
#include "services/AdManager.h"
#include "services/CallbacksController.h"
#include "services/CoinsAddedPopUp.h"
#include "services/MenuAdPage.h"
#include "services/NotificationController.h"
#include "services/WebViewController.h"
#include "services/WelcomeGiftPage.h"
#include "services/XMLReader.h"

namespace {
using L = ScreenLayout;

template <class Page>
void OnClick(Button* button, Page* page, void (Page::*handler)()) {
    Ref<Page> ref(page);
    button->onClick.push_back([ref, handler] {
        if (ref) (ref.get()->*handler)();
    });
}

Object* BuildLoading(L& w, Object* canvas) {
    Object* loading = w.Stretch("Loading", canvas);
    loading->AddComponent<Image>()->color = {0.06f, 0.05f, 0.08f, 1};
    w.Label("Title", loading, L::kCentre, {0, 60}, {900, 110}, "RICKSHAW RALLY", 80, TextAnchor::MiddleCenter, L::kSaffron);
    w.Label("Text", loading, L::kCentre, {0, -50}, {600, 70}, "Loading...", 44, TextAnchor::MiddleCenter);
    loading->SetActive(false);
    return loading;
}

void BuildWelcomeGift(L& w, Object* canvas) {
    Object* page = w.Stretch("WelcomeGiftPage", canvas);
    page->AddComponent<Image>()->color = L::kShade;
    auto* gift = page->AddComponent<WelcomeGiftPage>();
    Image* panel = w.Panel("PopUp", page, L::kCentre, {0, 0}, {640, 420});
    Object* body = &panel->gameObject();
    w.Label("Title", body, L::kTopCentre, {0, -60}, {600, 80}, "WELCOME GIFT", 56, TextAnchor::MiddleCenter, L::kSaffron);
    w.Coin("Coin", body, L::kCentre, {-130, 20}, 90);
    gift->Desc = w.Label("Desc", body, L::kCentre, {50, 20}, {320, 90},
                         std::to_string(ServiceContent::kWelcomeGiftReward) + " COINS", 52, TextAnchor::MiddleLeft);
    w.Label("Note", body, L::kCentre, {0, -45}, {600, 50}, "Thanks for joining the rally!", 28, TextAnchor::MiddleCenter);
    Button* claim = w.MakeButton("ClaimBtn", body, L::kBottomCentre, {0, 30}, {300, L::kTouch}, "CLAIM", L::kGreen, 40);
    OnClick(claim, gift, &WelcomeGiftPage::claimBtnClick);
    gift->PopUp = body;
    gift->ClaimBtn = claim;
}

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
    caption.append(std::to_string(ServiceContent::kRewardToWatchAnotherVideo)).append(" VIDEO");
    Button* more = w.MakeButton("WatchVideoBtn", body, L::kBottomCentre, {-150, 70}, {260, L::kTouch}, caption,
                                L::kSaffron, 32);
    OnClick(more, popUp, &CoinsAddedPopUp::WatchVideoClick);
    Button* close = w.MakeButton("CloseBtn", body, L::kBottomCentre, {150, 70}, {220, L::kTouch}, "OK", L::kButtonGrey, 36);
    OnClick(close, popUp, &CoinsAddedPopUp::Close);
    popUp->PopUp = body;
    popUp->CloseBtn = close;
}

void BuildMenuAd(L& w, Object* canvas) {
    Object* holder = w.Stretch("MenuAdPage", canvas);
    auto* menuAd = holder->AddComponent<MenuAdPage>();
    Object* page = w.Stretch("Page", holder);
    page->AddComponent<Image>()->color = L::kShade;
    Image* picture = w.Box("MenuAdImg", page, L::kCentre, {0, 0}, {960, 540}, Color::white(), 16);
    Button* tap = picture->gameObject().AddComponent<Button>();
    tap->targetGraphic = picture;
    OnClick(tap, menuAd, &MenuAdPage::MenuAdClick);
    Button* close = w.MakeButton("CloseBtn", page, L::kCentre, {450, 240}, {L::kTouch, L::kTouch}, "X", L::kRed, 44);
    OnClick(close, menuAd, &MenuAdPage::Close);
    menuAd->Page = page;
    menuAd->MenuAdImg = picture;
    menuAd->CloseBtn = close;
    menuAd->spriteOf = [](const std::shared_ptr<const Picture>& advert) {
        if (!advert) return Image::Sprite{};
        auto texture = std::make_shared<Texture>(advert->width, advert->height, "MenuAdvert");
        texture->SetRawPixels(advert->rgba);
        return MenuSprites::Of(texture);
    };
    page->SetActive(false);
}

void BuildToast(L& w, Object* canvas, WebViewController& web) {
    Image* toast = w.Panel("Toast", canvas, L::kBottomCentre, {0, 90}, {720, 80}, {0.1f, 0.1f, 0.12f, 0.9f});
    web.toastText = w.Label("Text", &toast->gameObject(), L::kCentre, {0, 0}, {700, 70}, "", 32, TextAnchor::MiddleCenter);
    web.toastPanel = &toast->gameObject();
    toast->gameObject().SetActive(false);
}
}  // namespace

void BootSceneBuilder::Build(Scene& scene) {
    Engine* engine = Engine::instance();
    L w(scene);

    // The pages first, so the services find them when they start.
    Object* canvas = w.CanvasRoot("ServicePages", kPagesSortingOrder);
    Object* loading = BuildLoading(w, canvas);
    BuildWelcomeGift(w, canvas);
    BuildCoinsAdded(w, canvas);
    BuildMenuAd(w, canvas);

    Object* services = scene.CreateObject("AdManager");
    auto* ads = services->AddComponent<AdManager>();
    ads->Loading = loading;
    ads->Game_Category = AdManager::GameCategory::Racing;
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
    BuildToast(w, canvas, *services->AddComponent<WebViewController>());
    auto* notifications = services->AddComponent<NotificationController>();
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
    if (engine && engine->serviceOptions().configUrl) reader->serverBase = *engine->serviceOptions().configUrl;

    // Kept once whole: a kept object's children must be made in the kept scene.
    Object::DontDestroyOnLoad(canvas);
    Object::DontDestroyOnLoad(services);
    if (engine) AdvertArt::Use(engine->ads());
}
