#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class Button;
class Object;

// The quit question: back on a page without a back of its own (the title page) asks whether to
// leave the game; Yes quits, No or back again closes it. Sits on an object that stays active and polls
// the back key every frame through BackKeyRouter.
class ExitPopUp : public Component {
public:
    static inline Ref<ExitPopUp> instance;

    Ref<Object> ExitInNoNet;  // the prompt panel
    Ref<Object> PopUp;
    Ref<Button> YesBtn;
    Ref<Button> NoBtn;
    bool isNativeExtiOpened = false;

    void Awake() override;
    void Update() override;
    // The back key reached the quit question.
    void OnBackKey();
    void YesClick();
    void NoClick();

private:
    std::optional<Vector3> popUpRest_;
};
