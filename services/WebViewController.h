#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Object;
class Text;

// The phone's web-view plug-in as the desktop has it. Toasts are drawn by the game (a short line
// near the bottom of the screen). Links open in the desktop's browser through the engine's URL
// opener, which takes http and https only; a store link ("market://details?id=<package>") opens
// as the store's web page of that package. There is no web view over the game: the more-games
// page opens in the browser too, and the exit page is the game's own exit prompt. Sharing copies
// the link to the clipboard.
class WebViewController : public Component {
public:
    static inline Ref<WebViewController> instance;
    static constexpr float kToastSeconds = 2.5f;
    static constexpr const char* kStoreLinkPrefix = "market://details?id=";

    Ref<Object> toastPanel;
    Ref<Text> toastText;
    // This game's package identifier, and the web address a store link's package is appended to.
    std::string packageName;
    std::string storePageBase;

    void Awake() override { instance = this; }
    void Update() override;

    static void ShowToastMessage(const std::string& text);
    static void OpenUrl(const std::string& url);
    // The store page of a package ("market://details?id=" + packageName for this game).
    static void OpenLink(const std::string& packageName);
    static void FBShare(const std::string& url);
    static void shareIt(int descType);
    // The address a link opens at on the desktop: a store link becomes its web page; anything
    // else is left as it is (and refused by the opener when it is not http or https).
    static std::string DesktopAddress(const std::string& url);

private:
    void Show(const std::string& text);
    float shownFor_ = 0;
};
