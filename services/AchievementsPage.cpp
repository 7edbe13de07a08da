/*
 * Shows achievement progress by filling ready-made row widgets from the state the game services
 * report. Awake publishes the instance, hides the page and gives the back key router its open test
 * and close action. Each Open shows the page and fills the rows again through Refresh.
 */
#include "services/AchievementsPage.h"

#include <cmath>
#include <string>

#include "common/BackKeyRouter.h"
#include "common/ScreenLayout.h"
#include "platform/core/Object.h"
#include "platform/sdk/GameServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/PlayServicesController.h"

void AchievementsPage::Awake() {
    instance = this;
    gameObject().SetActive(false);
    BackKeyRouter::RegisterPage(*this, [this] { return IsOpen(); }, [this] { Close(); });
}

void AchievementsPage::Open() {
    gameObject().SetActive(true);
    Refresh();
}

void AchievementsPage::Close() { gameObject().SetActive(false); }

bool AchievementsPage::IsOpen() const { return gameObject().activeSelf(); }

void AchievementsPage::Refresh() {
    const PlayServicesController* controller = PlayServicesController::instance.get();
    std::vector<GameServices::Achievement> reported;
    // Without a controller or its services the list stays empty, and each row shows a default
    // state.
    if (controller && controller->services()) reported = controller->services()->LoadAchievements();
    for (size_t i = 0; i < Rows.size(); ++i) {
        const Row& row = Rows[i];
        GameServices::Achievement state;
        // The row's position picks the id and the id picks the report, so the order of the reports
        // does not matter.
        if (controller && i < controller->AchievementIds.size())
            for (const GameServices::Achievement& a : reported)
                if (a.id == controller->AchievementIds[i]) state = a;
        if (row.status) {
            // Rounding down shows 99.9 as 99%; only the completed flag gives UNLOCKED.
            row.status->text = state.completed ? "UNLOCKED" : std::to_string(static_cast<int>(std::floor(state.progress))) + "%";
            row.status->color = state.completed ? Color::white() : Color{0.7f, 0.7f, 0.74f};
        }
        if (row.bar) {
            // Percent to fill: 45 becomes 0.45.
            row.bar->fillAmount = static_cast<float>(state.progress / 100);
            row.bar->color = state.completed ? ScreenLayout::kGreen : ScreenLayout::kSaffron;
        }
        if (row.back) row.back->color = state.completed ? Color{0.16f, 0.3f, 0.2f, 1} : ScreenLayout::kCard;
    }
}
