/*
 * Signs the player in and passes scores, achievements and page requests to the game services
 * account. Every call goes through services(), which picks the account on first use. Sign-in is
 * asynchronous: CheckAutoSignIn or SignIn starts it and SignInCallback records a success in Prefs,
 * which decides the path taken at the next launch. Reporting and the pages need an authenticated
 * account.
 */
#include "services/PlayServicesController.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/StandInGameServices.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "services/AchievementsPage.h"
#include "services/LeaderboardPage.h"

PlayServicesController::PlayServicesController() = default;
PlayServicesController::~PlayServicesController() = default;

void PlayServicesController::Awake() { instance = this; }

// The first call decides for good: the engine's account if an engine exists, otherwise one owned
// here. The result is never null, so callers use services() unchecked. An engine created later
// does not replace the choice.
StandInGameServices* PlayServicesController::standIn() const {
    if (!services_.value) {
        if (Engine* engine = Engine::instance()) {
            services_.value = &engine->gameServices();
        } else {
            own_.value = std::make_unique<StandInGameServices>();
            services_.value = own_.value.get();
        }
    }
    return services_.value;
}

GameServices* PlayServicesController::services() const { return standIn(); }

void PlayServicesController::Start() {
    Log::Info(std::string("Game services: authenticated: ") + (services()->IsAuthenticated() ? "true" : "false"));
}

// The engine pumps its own account; this one is pumped here.
void PlayServicesController::Update() {
    if (own_.value) own_.value->Pump();
}

void PlayServicesController::CheckAutoSignIn() {
    if (IsCheckedSignIn) return;
    // A missing key reads as "false", so a first run goes through SignIn. After a recorded
    // success, Authenticate is called with false instead of true.
    if (Prefs::GetString(ProfileKeys::IsGoogleAuthenticate, "false") == "false") {
        SignIn();
    } else {
        Ref<PlayServicesController> self(this);
        services()->Authenticate(
            false,
            [self](bool success) {
                if (self) self->SignInCallback(success);
            },
            this);
    }
    // Set when the request is made, not when it succeeds, so a failure does not bring another
    // automatic attempt.
    IsCheckedSignIn = true;
}

void PlayServicesController::SignIn() {
    if (services()->IsAuthenticated()) return;
    Ref<PlayServicesController> self(this);
    services()->Authenticate(
        true,
        [self](bool success) {
            if (self) self->SignInCallback(success);
        },
        this);
}

// A failure leaves the stored value alone, so an earlier "true" survives it.
void PlayServicesController::SignInCallback(bool success) {
    if (success) {
        Log::Info(" Signed in!");
        Prefs::SetString(ProfileKeys::IsGoogleAuthenticate, "true");
    } else {
        Log::Info("(Zevodadedir) Sign-in failed...");
    }
}

void PlayServicesController::ShowLeaderBoards() {
    if (services()->IsAuthenticated()) {
        if (LeaderboardPage* page = LeaderboardPage::instance.get()) page->Open();
    } else {
        // This only starts the sign-in; the page does not open when it completes, and the player
        // has to ask again.
        SignIn();
        Log::Info("Cannot show leaderboard: not authenticated");
    }
}

void PlayServicesController::ShowAchievements() {
    if (services()->IsAuthenticated()) {
        if (AchievementsPage* page = AchievementsPage::instance.get()) page->Open();
    } else {
        SignIn();
        Log::Info("Cannot show Achievements, not logged in");
    }
}

void PlayServicesController::Check_UnlockAchievement(int LvlNo) {
    // The level's position selects the identifier: with levels 5, 10 and 20, level 10 is at
    // position 1 and takes AchievementIds[1]. If a level is listed twice, the first entry counts.
    const auto found = std::find(UnlockAchievementsInLvls.begin(), UnlockAchievementsInLvls.end(), LvlNo);
    if (found == UnlockAchievementsInLvls.end()) return;
    const auto i = static_cast<size_t>(found - UnlockAchievementsInLvls.begin());
    // A level list longer than the identifier table names no achievement past its end.
    if (i >= AchievementIds.size() || AchievementIds[i].empty()) return;
    if (!services()->IsAuthenticated()) return;
    const std::string id = AchievementIds[i];
    services()->ReportProgress(id, 100, [id](bool success) {
        Log::Info("Game services: achievement " + id + (success ? " unlocked" : " not reported"));
    });
}

void PlayServicesController::SubmitScoreToLB(int score) {
    // A score that arrives while signed out is dropped here, not kept for later.
    if (!services()->IsAuthenticated()) return;
    services()->ReportScore(LeaderboardId, score, [score](bool success) {
        Log::Info("Game services: score " + std::to_string(score) + (success ? " submitted" : " not submitted"));
    });
}
