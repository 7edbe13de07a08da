#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"

class GameServices;
class StandInGameServices;

// Connects the game to the game-services account: signs the player in (interactively the first
// time, silently once they have signed in before), reports the leaderboard score and the
// achievements of certain levels, and opens the leaderboard and achievement pages. Lives on the
// boot scene's kept service object.
class PlayServicesController : public Component {
public:
    PlayServicesController();
    ~PlayServicesController() override;

    static inline Ref<PlayServicesController> instance;

    bool mAuthenticating = false;  // kept from the design; nothing reads it
    std::vector<int> UnlockAchievementsInLvls;
    // Same index as UnlockAchievementsInLvls.
    std::array<std::string, 10> AchievementIds;
    bool IsCheckedSignIn = false;
    // The account's single leaderboard.
    std::string LeaderboardId;

    void Awake() override;
    void Start() override;
    void Update() override;

    void CheckAutoSignIn();
    void SignIn();
    void SignInCallback(bool success);
    void ShowLeaderBoards();
    void ShowAchievements();
    void Check_UnlockAchievement(int LvlNo);
    void SubmitScoreToLB(int score);

    // The account: the engine's, or one of this controller's own when there is no engine (tests
    // of scenes without one). Found on first use.
    GameServices* services() const;
    // The same account as the local stand-in it is in this build (its other players, tests).
    StandInGameServices* standIn() const;

private:
    mutable ResetOnCopy<StandInGameServices*> services_;
    mutable ResetOnCopy<std::unique_ptr<StandInGameServices>> own_;
};
