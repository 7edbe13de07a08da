#pragma once
#include <string>

// What the live services are configured with in this build: the game's package identifier (it
// names the game's own element of the menu-advert file and its store page), the advert manager's
// scene values, and the built-in file server: the game's own copies of the configuration files
// and their pictures under content/server, read through the same client as a remote server.
class ServiceContent {
public:
    static constexpr const char* kPackageIdentifier = "com.rickshawrally.game";
    static constexpr int kWelcomeGiftReward = 500;
    static constexpr int kRewardToWatchAnotherVideo = 100;
    static constexpr const char* kShareUrl = "https://rickshawrally.example/share";
    static constexpr const char* kYoutubeUrl = "https://rickshawrally.example/youtube";
    static constexpr const char* kTwitterUrl = "https://rickshawrally.example/twitter";
    static constexpr const char* kFacebookUrl = "https://rickshawrally.example/facebook";
    static constexpr const char* kInstagramUrl = "https://rickshawrally.example/instagram";
    // A store link ("market://details?id=<package>") opens on the desktop as this web address
    // followed by the package: the rate page's link, for one, becomes the game's own store page.
    static constexpr const char* kStorePageBase = "https://rickshawrally.example/store/";
    // What following the game on each social service pays (the level-complete page's button).
    static constexpr int kSocialRewardCoins = 100;

    // The built-in server's base address: a file address of content/server.
    static std::string BuiltInServerBase();
};
