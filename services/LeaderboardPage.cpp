/*
 * Loads the scores each time the page opens and writes them into a fixed set of rows. Refresh
 * first trims the list to the number of rows, keeping the player in it, then colours and fills
 * each row, with FitName shrinking or cutting names to the label's width. The scores come from
 * PlayServicesController, and without it the page shows its empty state.
 */
#include "services/LeaderboardPage.h"

#include "common/BackKeyRouter.h"
#include "common/ScreenLayout.h"
#include "platform/core/Object.h"
#include "platform/sdk/GameServices.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/PlayServicesController.h"

namespace {
constexpr Color kPlayerText{0.12f, 0.07f, 0.02f};
constexpr int kSmallestNameSize = 22;

// A long name steps its letters down, then is cut short with "..." (whole characters only);
// suffix stays whole.
void FitName(Text& text, std::string name, const std::string& suffix) {
    const std::shared_ptr<const Font> font = Font::Default();
    const RectTransform* rect = text.gameObject().GetComponent<RectTransform>();
    text.text = name + suffix;
    // With no font or no rect there is nothing to measure against, so the full name stays.
    if (!font || !rect) return;
    const float width = rect->sizeDelta.x;  // the label hangs from one anchor point: this is its width
    while (text.fontSize > kSmallestNameSize && text.Measure(*font).x > width) --text.fontSize;
    // UTF-8 continuation bytes have the form 10xxxxxx, so they are dropped first and their lead
    // byte after them: "é" is C3 A9, and A9 goes before C3. If even the dots and suffix are too
    // wide, the loop ends on the empty name.
    while (!name.empty() && text.Measure(*font).x > width) {
        while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) name.pop_back();
        if (!name.empty()) name.pop_back();
        text.text = name + "..." + suffix;
    }
}
}  // namespace

void LeaderboardPage::Awake() {
    instance = this;
    gameObject().SetActive(false);
    BackKeyRouter::RegisterPage(*this, [this] { return IsOpen(); }, [this] { Close(); });
}

void LeaderboardPage::Open() {
    gameObject().SetActive(true);
    Refresh();
}

void LeaderboardPage::Close() { gameObject().SetActive(false); }

bool LeaderboardPage::IsOpen() const { return gameObject().activeSelf(); }

void LeaderboardPage::Refresh() {
    std::vector<GameServices::Score> scores;
    if (const PlayServicesController* controller = PlayServicesController::instance.get())
        if (const GameServices* services = controller->services()) scores = services->LoadScores(controller->LeaderboardId);
    // The player below the rows shown takes the last one.
    if (scores.size() > Rows.size() && !Rows.empty()) {
        // With 5 rows and the player at index 8, entry 8 replaces entry 4 and brings its own rank
        // along. This has to happen before the resize drops entry 8. Rows is not empty here, so
        // Rows.size() - 1 cannot wrap.
        for (size_t i = Rows.size(); i < scores.size(); ++i)
            if (scores[i].isPlayer) scores[Rows.size() - 1] = scores[i];
        scores.resize(Rows.size());
    }
    for (size_t i = 0; i < Rows.size(); ++i) {
        const Row& row = Rows[i];
        const bool used = i < scores.size();
        if (row.back) row.back->gameObject().SetActive(used);
        if (!used) continue;
        const GameServices::Score& score = scores[i];
        const Color ink = score.isPlayer ? kPlayerText : Color::white();
        if (row.back) row.back->color = score.isPlayer ? ScreenLayout::kSaffron : ScreenLayout::kCard;
        for (Text* text : {row.rank.get(), row.name.get(), row.score.get()})
            if (text) {
                text->color = ink;
                text->outlineWidth = score.isPlayer ? 0 : 2;  // dark letters on saffron need none
            }
        if (row.rank) row.rank->text = std::to_string(score.rank);
        if (row.name) {
            // FitName only ever lowers the size, so it is reset first; otherwise a row that once
            // held a long name would keep small letters.
            row.name->fontSize = NameSize;
            FitName(*row.name, score.name, score.isPlayer ? " (YOU)" : "");
        }
        if (row.score) row.score->text = std::to_string(score.value);
    }
    if (Empty) Empty->gameObject().SetActive(scores.empty());
}
