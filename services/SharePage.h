#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class Button;
class Object;
class Text;

// Asks the player to share the game after chosen levels; sharing pays AdManager::ShareCoins and
// the game does not ask again.
class SharePage : public Component {
public:
    static inline Ref<SharePage> instance;

    Ref<Object> PopUp;
    Ref<Button> CloseBtn;
    Ref<Text> Desc;

    void Awake() override;
    void Open();
    void ShareClick();
    void Close();

private:
    std::optional<Vector3> popUpRest_;
};
