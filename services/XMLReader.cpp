/*
 * Fetches two XML files from the server and writes their values into AdManager. Start resolves
 * both addresses and probes the server; OnReachability then ends both sequences or starts them
 * side by side, neither waiting for the other. The common file brings levels, coins, delays,
 * advert rotation and the more-games list, whose pictures load one after another. The menu-advert
 * file brings links and one picture, and its sequence starts the push service. commonEnded_,
 * menuAdEnded_ and picturesPending_ track progress, and pictures keeps a record per picture tried.
 */
#include "services/XMLReader.h"

#include <algorithm>
#include <optional>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/PictureDecoder.h"
#include "platform/net/Url.h"
#include "platform/net/XmlDocument.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "services/AdManager.h"
#include "services/LCMoreGames.h"
#include "services/MenuAdPage.h"
#include "services/NotificationController.h"
#include "services/WelcomeGiftPage.h"

namespace {
// The highest attribute number tried: mgImgLink1 to mgImgLink10.
constexpr int kMaxMoreGames = 10;

// Reads the common file's mandatory values in order; the first one missing or malformed stops the
// rest (with one log line naming it), the ones before it stay applied.
class MandatoryValues {
public:
    explicit MandatoryValues(const XmlElement& root) : root_(root) {}
    bool failed() const { return failed_; }

    std::optional<std::string> Text(const char* element, const char* attribute) {
        // Once a value has failed, every later read returns empty here without looking at the
        // file, which is also why only one warning is logged.
        if (failed_) return std::nullopt;
        auto value = root_.Child(element).Attribute(attribute);
        if (!value) Fail(element, attribute);
        return value;
    }
    // Text has already reported a missing attribute, so Fail is called here only for text that is
    // present but is no integer. Float and List work the same way.
    std::optional<int> Int(const char* element, const char* attribute) {
        auto text = Text(element, attribute);
        if (!text) return std::nullopt;
        auto value = XmlElement::ParseInt(*text);
        if (!value) Fail(element, attribute);
        return value;
    }
    std::optional<float> Float(const char* element, const char* attribute) {
        auto text = Text(element, attribute);
        if (!text) return std::nullopt;
        auto value = XmlElement::ParseFloat(*text);
        if (!value) Fail(element, attribute);
        return value;
    }
    std::optional<std::vector<int>> List(const char* element, const char* attribute) {
        auto text = Text(element, attribute);
        if (!text) return std::nullopt;
        auto value = XmlElement::ParseIntList(*text);
        if (!value) Fail(element, attribute);
        return value;
    }

private:
    void Fail(const char* element, const char* attribute) {
        failed_ = true;
        Log::Warning(std::string("---------- allcomman.xml: ") + element + "." + attribute +
                     " is missing or malformed; the rest of the file is not applied");
    }
    XmlElement root_;
    bool failed_ = false;
};
}  // namespace

void XMLReader::Start() {
    AdManager* ads = AdManager::instance.get();
    Engine* engine = Engine::instance();
    // A serverBase of "none" is handled like a missing connection: no request is made and the
    // built-in values stay.
    if (!ads || !engine || serverBase == "none") {
        OnReachability(false);
        return;
    }
    // The files' addresses on this server, as the advert manager reports them.
    ads->AllCommonUrl = commonUrl_ = FileUrl(ads->AllCommonUrl);
    ads->MenuAdUrl = menuAdUrl_ = FileUrl(ads->MenuAdUrl);
    // The answer may come after this component is destroyed; the Ref then tests false and the
    // callback does nothing.
    Ref<XMLReader> self(this);
    engine->http().CheckReachable(
        serverBase,
        [self](bool reachable) {
            if (self) self->OnReachability(reachable);
        },
        this);
}

// Returns an empty string for an empty path and for one that does not resolve. The sequences take
// an empty address to mean there is no file to fetch.
std::string XMLReader::FileUrl(const std::string& path) const {
    if (path.empty()) return {};
    std::string base = serverBase;
    // Relative resolution replaces whatever follows the last slash of the base, so a base ending
    // in "/data" would lose "data" without this slash.
    if (base.empty() || base.back() != '/') base += '/';
    std::string error;
    return Url::Resolve(base, path, error).value_or("");
}

void XMLReader::OnReachability(bool reachable) {
    if (AdManager* ads = AdManager::instance.get()) ads->networkReachable = reachable;
    if (!reachable) {
        // One line for both sequences: neither file is read, the built-in values stay.
        Log::Info("No Internet Connection to get XML data");
        commonEnded_ = menuAdEnded_ = true;
        return;
    }
    StartCommonSequence();
    StartMenuAdSequence();
}

// Hands the response to handle only while the reader still exists. The engine is used without a
// check: Start begins the sequences only when there is one, and DownloadImg tests for it again.
void XMLReader::Fetch(const HttpRequest& request, std::function<void(XMLReader&, const HttpResponse&)> handle) {
    Engine::instance()->http().Get(
        request,
        [self = Ref<XMLReader>(this), handle](const HttpResponse& response) {
            if (self) handle(*self, response);
        },
        this);
}

// --- the common file ------------------------------------------------------------------------

void XMLReader::StartCommonSequence() {
    if (commonUrl_.empty()) {
        commonEnded_ = true;
        return;
    }
    HttpRequest request;
    request.url = commonUrl_;
    Fetch(request, [](XMLReader& reader, const HttpResponse& response) { reader.OnCommonFile(response); });
}

void XMLReader::OnCommonFile(const HttpResponse& response) {
    // Set before any check, so a failed download or an unreadable file also counts as ended.
    commonEnded_ = true;
    if (!response.ok) {
        Log::Warning("---------- error DoSomething: " + response.error);
        return;
    }
    std::string error;
    const auto document = XmlDocument::Parse(response.body, error);
    if (!document) {
        Log::Warning("----------------Error loading :\n" + error);
        return;
    }
    MainNode = document->Root("GameData");
    if (!MainNode) {
        Log::Warning("---------- allcomman.xml: no GameData root element; the file is not applied");
        return;
    }
    // The more-games list is read only if every mandatory value was good; one malformed delay
    // therefore leaves the old list in place.
    if (ReadAllCommonXmlData()) ReadMoreGames();
}

// The order of the reads decides what a damaged file still changes. If ShareCoins is malformed,
// both level lists and RateCoins are already applied, everything from ShareCoins on keeps its
// earlier value, and the result is false.
bool XMLReader::ReadAllCommonXmlData() {
    AdManager* ads = AdManager::instance.get();
    if (!ads || !MainNode) return false;
    MandatoryValues in(MainNode);
    if (auto v = in.List("PopUpLvls", "RateInLvls")) ads->RatingPopInLevels = *v;
    if (auto v = in.List("PopUpLvls", "ShareInLvls")) ads->SharingPopInLevels = *v;
    if (auto v = in.Int("Coins", "RateCoins")) ads->RateCoins = *v;
    if (auto v = in.Int("Coins", "ShareCoins")) ads->ShareCoins = *v;
    if (auto v = in.List("AdType", "RotationType")) {
        ads->RotationAdsList = *v;
        // The cursors start over with the new list now, not only once the video list follows: a
        // file that stops before it would leave them pointing past a shorter list.
        ads->SetInitialAdIndex();
    }
    if (auto v = in.List("AdType", "RotationRewardType")) {
        ads->RotationVideoAdsList = *v;
        ads->SetInitialAdIndex();
    }
    if (auto v = in.Text("Desc", "RateDesc")) ads->RateDesc = *v;
    if (auto v = in.Text("Desc", "ShareDesc")) ads->ShareDesc = *v;
    if (auto v = in.Float("Addelay", "lcaddelay")) ads->LcAdDelay = *v;
    if (auto v = in.Float("Addelay", "lfaddelay")) ads->LfAdDelay = *v;
    if (auto v = in.Float("Addelay", "prelfdelay")) ads->PreLfAdDelay = *v;
    // One attribute sets two delays, LsAdDelay and UpgradeAdDelay.
    if (auto v = in.Float("Addelay", "upldelay")) ads->LsAdDelay = ads->UpgradeAdDelay = *v;
    if (auto v = in.Int("Addelay", "Addelay")) {
        ads->AdDelay = *v;
        // Puts the last advert one full delay in the past: with a delay of 30 this stores -30, so
        // at time 0 the gap is already 30.
        ads->LastAdShownTime = -static_cast<float>(*v);
    }
    if (auto v = in.Text("shareLink", "urlFB")) ads->ShareUrl = *v;
    if (auto v = in.List("AdIn", "pages")) {
        // Only as many values as there are pages.
        const size_t n = std::min(v->size(), ads->AdInPages.size());
        std::copy_n(v->begin(), n, ads->AdInPages.begin());
    }
    if (in.failed()) return false;
    // Read after the failure test and without MandatoryValues, so a file lacking it is still
    // accepted.
    if (auto ids = MainNode.Child("Notification").Attribute("onesignal")) {
        // Splits at the first '_': "12_34" gives "12" and "34", and "12_34_5" gives "12" and
        // "34_5". With no '_', the whole text is the app identifier and the sender is empty.
        const size_t split = ids->find('_');
        pushAppId = ids->substr(0, split);
        pushSenderId = split == std::string::npos ? "" : ids->substr(split + 1);
    }
    return true;
}

void XMLReader::ReadMoreGames() {
    AdManager* ads = AdManager::instance.get();
    MoreGamesNode = MainNode.Child("moregames");
    if (!ads || !MoreGamesNode) return;
    // The old lists are dropped only now, after the moregames element was found; a file without it
    // keeps them.
    ads->MgImgLinkList.clear();
    ads->MgLinkToList.clear();
    for (int i = 1; i <= kMaxMoreGames; ++i)
        if (auto link = MoreGamesNode.Attribute("mgImgLink" + std::to_string(i)))
            ads->MgImgLinkList.push_back(ResolveFrom(commonUrl_, *link));
    for (int i = 1; i <= static_cast<int>(ads->MgImgLinkList.size()); ++i)
        if (auto link = MoreGamesNode.Attribute("mgLinkto" + std::to_string(i))) ads->MgLinkToList.push_back(*link);
    // One null entry per picture link. An entry that stays null means the picture is not loaded,
    // which IsFoundMGLink relies on.
    ads->MgImgList.assign(ads->MgImgLinkList.size(), nullptr);
    // Only the first picture is requested here; OnMoreGamesPicture asks for each following one.
    if (!ads->MgImgLinkList.empty()) DownloadImg(ads->MgImgLinkList[0], 0);
}

// Handles one picture of the list. A picture already loaded from the same address is shared, a
// refused (empty) address is recorded as an error, and both go on to OnMoreGamesPicture at once;
// anything else is fetched first.
void XMLReader::DownloadImg(const std::string& url, int Index) {
    AdManager* ads = AdManager::instance.get();
    if (!ads || !Engine::instance() || Index < 0 || Index >= static_cast<int>(ads->MgImgList.size())) return;
    // Has to be set before OnMoreGamesPicture runs, which reads it to find the next picture.
    NextMGIndex = Index + 1;
    PictureRecord record;
    record.role = "moreGames" + std::to_string(Index + 1);
    record.url = url;
    const int earlier = IsFoundMGLink(Index);
    if (earlier >= 0 || url.empty()) {
        if (earlier >= 0) {
            const auto& picture = ads->MgImgList[static_cast<size_t>(Index)] = ads->MgImgList[static_cast<size_t>(earlier)];
            record.loaded = record.reused = true;
            record.width = picture->width;
            record.height = picture->height;
        } else {
            record.error = "refused address";
        }
        pictures.push_back(record);
        // The empty response is never looked at: the record is already marked loaded or carries an
        // error, so OnMoreGamesPicture skips decoding and just moves on.
        OnMoreGamesPicture(Index, HttpResponse{});
        return;
    }
    pictures.push_back(record);
    HttpRequest request;
    request.url = url;
    // Limits how much of a body is accepted for a picture.
    request.maxBodyBytes = HttpRequest::kPictureLimit;
    ++picturesPending_;
    Fetch(request, [Index](XMLReader& reader, const HttpResponse& response) {
        --reader.picturesPending_;
        reader.OnMoreGamesPicture(Index, response);
    });
}

// Finishes one picture and starts the next. A picture that fails is logged and recorded, and the
// chain goes on, so one bad address does not hold up those after it.
void XMLReader::OnMoreGamesPicture(int Index, const HttpResponse& response) {
    AdManager* ads = AdManager::instance.get();
    if (!ads) return;
    PictureRecord* record = nullptr;
    for (auto& r : pictures)
        if (r.role == "moreGames" + std::to_string(Index + 1)) record = &r;
    // True only for a picture that was really fetched; reused and refused ones were settled in
    // DownloadImg.
    if (record && !record->loaded && record->error.empty()) {
        std::string error = response.error;
        std::optional<Picture> picture;
        if (response.ok) picture = PictureDecoder::Decode(response.body, error);
        if (picture) {
            record->loaded = true;
            record->width = picture->width;
            record->height = picture->height;
            ads->MgImgList[static_cast<size_t>(Index)] = std::make_shared<const Picture>(std::move(*picture));
        } else {
            record->error = error;
            Log::Warning("---------- more-games picture " + std::to_string(Index + 1) + " not loaded: " + error);
        }
    }
    const int next = NextMGIndex;
    // The chain ends at the shorter of the two lists: with 5 picture links and 3 targets, no
    // picture after index 2 is requested. DownloadImg adds to pictures, which may move its
    // elements, so record must not be used after this call.
    if (next < static_cast<int>(std::min(ads->MgLinkToList.size(), ads->MgImgLinkList.size())))
        DownloadImg(ads->MgImgLinkList[static_cast<size_t>(next)], next);
    if (LCMoreGames* strip = LCMoreGames::instance.get();
        strip && !strip->IsCreatedMGList && NextMGIndex >= static_cast<int>(ads->MgImgList.size()))
        strip->CreateMGList(static_cast<int>(ads->MgImgList.size()));
}

// Finds an earlier entry with the same address whose picture is loaded, or -1. An earlier entry
// that failed is null and does not match, so the same address is tried again: for links A, B, A,
// index 2 reuses index 0 only if that one loaded.
int XMLReader::IsFoundMGLink(int Index) const {
    const AdManager* ads = AdManager::instance.get();
    if (!ads) return -1;
    for (int i = 0; i < Index && i < static_cast<int>(ads->MgImgLinkList.size()); ++i)
        if (ads->MgImgLinkList[static_cast<size_t>(i)] == ads->MgImgLinkList[static_cast<size_t>(Index)] &&
            ads->MgImgList[static_cast<size_t>(i)])
            return i;
    return -1;
}

// --- the menu-advert file -------------------------------------------------------------------

void XMLReader::StartMenuAdSequence() {
    // Having no menu-advert file must not keep the push service from starting.
    if (menuAdUrl_.empty()) {
        menuAdEnded_ = true;
        StartPushService();
        return;
    }
    HttpRequest request;
    request.url = menuAdUrl_;
    Fetch(request, [](XMLReader& reader, const HttpResponse& response) { reader.OnMenuAdFile(response); });
}

void XMLReader::OnMenuAdFile(const HttpResponse& response) {
    menuAdEnded_ = true;
    if (!response.ok) {
        Log::Warning("---------- error DoSomething: " + response.error);
        return;
    }
    std::string error;
    const auto document = XmlDocument::Parse(response.body, error);
    if (!document) {
        Log::Warning("----------------Error loading :\n" + error);
        StartPushService();
        return;
    }
    MainMenuAdNode = document->Root("games");
    if (ReadMenuAdXmlData()) {
        AdManager* ads = AdManager::instance.get();
        // ResolveFrom yields an empty link for a refused address, and then no picture is
        // requested.
        if (ads && !ads->MenuAdImgLink.empty()) {
            HttpRequest picture;
            picture.url = ads->MenuAdImgLink;
            picture.maxBodyBytes = HttpRequest::kPictureLimit;
            PictureRecord record;
            record.role = "menuAd";
            record.url = picture.url;
            pictures.push_back(record);
            ++picturesPending_;
            Fetch(picture, [](XMLReader& reader, const HttpResponse& answer) {
                --reader.picturesPending_;
                reader.OnMenuAdPicture(answer);
            });
        }
    }
    // Comes after the file is read, because the game's own entry may have replaced the push
    // identifiers. It does not wait for the picture.
    StartPushService();
}

bool XMLReader::ReadMenuAdXmlData() {
    AdManager* ads = AdManager::instance.get();
    if (!ads || !MainMenuAdNode) {
        Log::Warning("---------- menu-advert file: no games root element; the file is not applied");
        return false;
    }
    // The entry named after this game's package wins and "common" is the fallback; the two are
    // never merged, so an attribute missing from the own entry is not looked up in "common". An
    // empty packageName goes directly to "common".
    XmlElement own = packageName.empty() ? XmlElement() : MainMenuAdNode.Child(packageName);
    const XmlElement chosen = own ? own : MainMenuAdNode.Child("common");
    if (!chosen) {
        Log::Warning("---------- menu-advert file: neither " + packageName + " nor common; the file is not applied");
        return false;
    }
    // Only the game's own entry may change the push identifiers; a onesignal attribute on "common"
    // is ignored.
    if (own)
        if (auto ids = own.Attribute("onesignal")) {
            const size_t split = ids->find('_');
            pushAppId = ids->substr(0, split);
            pushSenderId = split == std::string::npos ? "" : ids->substr(split + 1);
        }
    // Only the picture address is resolved against the file's own address; the other links are
    // kept as written. An absent attribute leaves the earlier value.
    if (auto v = chosen.Attribute("mimg")) ads->MenuAdImgLink = ResolveFrom(menuAdUrl_, *v);
    if (auto v = chosen.Attribute("linkto")) ads->MenuAdLinkTo = *v;
    if (auto v = chosen.Attribute("MgLink")) ads->MgLink = *v;
    if (auto v = chosen.Attribute("exitLink")) ads->ExitLink = *v;
    return true;
}

// Stores the menu advert's picture and may then open the menu. On a failed download or decode the
// record gets the error and the previous picture stays.
void XMLReader::OnMenuAdPicture(const HttpResponse& response) {
    AdManager* ads = AdManager::instance.get();
    PictureRecord* record = nullptr;
    for (auto& r : pictures)
        if (r.role == "menuAd") record = &r;
    std::string error = response.error;
    std::optional<Picture> picture;
    if (response.ok) picture = PictureDecoder::Decode(response.body, error);
    if (!picture || !ads) {
        if (record) record->error = error;
        Log::Warning("menuAd not loaded=" + error);
        return;
    }
    if (record) {
        record->loaded = true;
        record->width = picture->width;
        record->height = picture->height;
    }
    // Stored before SetMenuAdTexture is called, since that call is given no picture.
    ads->menuAdImg = std::make_shared<const Picture>(std::move(*picture));
    if (MenuAdPage* page = MenuAdPage::instance.get()) page->SetMenuAdTexture();
    const WelcomeGiftPage* gift = WelcomeGiftPage::instance.get();
    const bool giftShowing = gift && gift->gameObject().activeSelf();
    // While the gift is still up or not yet marked as received, the menu is not opened from here;
    // WelcomeGiftPage::Close carries the boot on instead.
    if (!giftShowing && Prefs::GetString(ProfileKeys::IsGotWelcomeGift) == "true") ads->OpenMenuScene(0, true);
}

// Resolves a reference found in a file against that file's address, so relative links work. A
// refused one is logged and becomes an empty string, which the callers treat as no picture.
std::string XMLReader::ResolveFrom(const std::string& fileUrl, const std::string& reference) const {
    std::string error;
    auto resolved = Url::Resolve(fileUrl, reference, error);
    if (!resolved) Log::Warning("---------- address refused: " + error);
    return resolved.value_or("");
}

// Passes on the identifiers held at the moment of the call. An empty pushAppId is logged as
// "built-in", and the empty text is still handed over. The identifiers must be set before
// initOneSignalLocally, which takes no arguments.
void XMLReader::StartPushService() {
    Log::Info("----------- push service identifiers: " + (pushAppId.empty() ? std::string("built-in") : pushAppId));
    NotificationController* notifications = NotificationController::instance.get();
    if (!notifications) return;
    notifications->OneSignalAppID = pushAppId;
    notifications->GoogleProjectID = pushSenderId;
    notifications->initOneSignalLocally();
}
