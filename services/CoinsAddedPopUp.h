#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "services/AdManager.h"

class Button;
class Object;
class Text;

// Confirms a paid reward ("Your reward 200 Coins") and offers one more video for more coins.
class CoinsAddedPopUp : public Component {
public:
    static inline Ref<CoinsAddedPopUp> instance;

    Ref<Object> PopUp;
    Ref<Button> CloseBtn;
    Ref<Text> Desc;
    Ref<Text> RewardDesc;

    void Awake() override;
    void Open(int Coins, AdManager::RewardDescType rewardType);
    void WatchVideoClick();
    void Close();

private:
    std::optional<Vector3> popUpRest_;
};
