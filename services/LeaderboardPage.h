#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Button;
class Image;
class Object;
class Text;

// The leaderboard as the game shows it: the board's best racers ranked, each with their best
// score, the player's own row marked. When the player ranks below the rows shown, the last row
// is theirs. Lives on the boot scene's kept canvas; hidden until opened.
class LeaderboardPage : public Component {
public:
    static inline Ref<LeaderboardPage> instance;

    struct Row {
        Ref<Image> back;
        Ref<Text> rank, name, score;
    };
    std::vector<Row> Rows;
    int NameSize = 30;  // the names' letters, smaller for a name too long for its row
    Ref<Text> Empty;  // shown while the board has no scores
    Ref<Button> CloseBtn;

    void Awake() override;
    // Shows the page with the board as it stands now.
    void Open();
    void Close();
    bool IsOpen() const;
    void Refresh();
};
