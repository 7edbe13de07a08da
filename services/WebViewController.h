#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Object;
class Text;

// The phone's web-view plug-in as this build has it: toasts are drawn by the game (a short line
// near the bottom of the screen); store pages, social pages and the share sheet have no browser
// here, so their addresses are only logged. Nothing from the configuration is ever opened through
// a shell or run.
class WebViewController : public Component {
public:
    static inline Ref<WebViewController> instance;
    static constexpr float kToastSeconds = 2.5f;

    Ref<Object> toastPanel;
    Ref<Text> toastText;

    void Awake() override { instance = this; }
    void Update() override;

    static void ShowToastMessage(const std::string& text);
    static void OpenUrl(const std::string& url);
    static void FBShare(const std::string& url);
    static void shareIt(int descType);

private:
    void Show(const std::string& text);
    float shownFor_ = 0;
};
