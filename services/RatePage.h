#pragma once
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/core/Vector3.h"

class Button;
class Object;
class Text;

// Asks for a rating after chosen levels: the player lights one to five stars; more than three
// offers the store page (Rate), fewer a plain thank-you. Either way the game does not ask again.
class RatePage : public Component {
public:
    static inline Ref<RatePage> instance;

    Ref<Object> PopUp;
    std::vector<Ref<Object>> FillStars;  // five, in order
    Ref<Button> RateBtn;
    Ref<Button> ThankYouBtn;
    Ref<Text> Desc;
    static inline Signal<> RateSuccessCallBack;

    void Awake() override;
    void Open();
    void StarClick(int StarCount);
    void RateClick();
    void ThankYouClick();
    void Close();

private:
    std::optional<Vector3> popUpRest_;
};
