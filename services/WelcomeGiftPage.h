#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class Button;
class Object;
class Text;

// The first launch's gift: a pop-up that pays AdManager::WelcomeGiftReward coins on Claim and
// then lets the boot go on to the menu. Lives on the boot scene's kept canvas; hidden at start.
class WelcomeGiftPage : public Component {
public:
    static inline Ref<WelcomeGiftPage> instance;

    Ref<Object> PopUp;
    Ref<Button> ClaimBtn;
    Ref<Text> Desc;

    void Awake() override;
    void Open();
    void claimBtnClick();
    void Close();

private:
    std::optional<Vector3> popUpRest_;
};
