#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Button;
class Image;
class Text;

// The achievements as the game shows them: one row each, in the order of
// PlayServicesController::AchievementIds, with its title, what earns it, and its progress or
// "UNLOCKED". Lives on the boot scene's kept canvas; hidden until opened.
class AchievementsPage : public Component {
public:
    static inline Ref<AchievementsPage> instance;

    struct Row {
        Ref<Image> back;
        Ref<Text> title, desc, status;
        Ref<Image> bar;  // the progress, filled 0..1
    };
    std::vector<Row> Rows;
    Ref<Button> CloseBtn;

    void Awake() override;
    void Open();
    void Close();
    bool IsOpen() const;
    void Refresh();
};
