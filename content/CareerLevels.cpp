/*
 * Turns level numbers into the career's level records. MakeLevels maps each number to a track
 * through TrackOf, then joins the track's name, measured length and scene with the difficulty,
 * laps and racers that the step functions give for that level. The list is built on the first call
 * to All() and shared afterwards.
 */
#include "content/CareerLevels.h"

#include <cstdio>

#include "common/SceneNames.h"
#include "content/TrackData.h"

namespace {
// The tracks' names on the track panel, in track order.
constexpr const char* kTrackNames[TrackData::kTrackCount] = {"Outskirts",     "Canal Road", "Market Town",   "Bypass",
                                                             "Old Quarter",   "Country Road", "Hill Fort", "Railway Yards",
                                                             "Bazaar Blocks", "Fairground"};
// Each time round the ten tracks the name gains a round mark.
constexpr const char* kRoundMarks[] = {"", " II", " III"};

std::string LengthText(const TrackLayout& track) {
    float metres = 0;
    const auto& points = track.centreLine;
    // The modulo closes the loop: the last point is also measured back to the first. Without
    // points the sum stays 0.
    for (size_t k = 0; k < points.size(); ++k) metres += Vector3::Distance(points[k], points[(k + 1) % points.size()]);
    char text[16];
    std::snprintf(text, sizeof text, "%.2f km", metres / 1000);
    return text;
}

// The steps here, in LapsOf and in RacersOf are staggered, so no two rise at the same level:
// racers first at 4, laps at 6, difficulty at 8.
OpponentControl::AiDifficulty DifficultyOf(int level) {
    if (level <= 7) return OpponentControl::AiDifficulty::Easy;
    if (level <= 17) return OpponentControl::AiDifficulty::Medium;
    return OpponentControl::AiDifficulty::Hard;
}

// Enough laps for a lap knock-out to drop every racer but one (2, 3 and 4 computer racers on
// levels 1–10, 11–20 and 21–30).
int LapsOf(int level) {
    if (level <= 5) return 2;
    if (level <= 15) return 3;
    if (level <= 25) return 4;
    return 5;
}

int RacersOf(int level) {
    if (level <= 3) return 2;
    if (level <= 9) return 3;
    if (level <= 18) return 4;
    return 5;
}

std::vector<CareerLevel> MakeLevels() {
    std::string lengths[TrackData::kTrackCount];
    for (int t = 1; t <= TrackData::kTrackCount; ++t) lengths[t - 1] = LengthText(TrackData::Track(t));
    std::vector<CareerLevel> levels;
    for (int level = 1; level <= CareerLevels::kLevelCount; ++level) {
        const int track = CareerLevels::TrackOf(level);
        CareerLevel l;
        // Level 12 is track 2 with mark index 11 / 10 = 1, "Canal Road II". More than three rounds
        // would run past kRoundMarks.
        l.name = std::string(kTrackNames[track - 1]) + kRoundMarks[(level - 1) / TrackData::kTrackCount];
        l.trackLength = lengths[track - 1];
        l.sceneName = SceneNames::Track(track);
        l.image = "TrackPictures/" + l.sceneName;
        l.raceType = Korvani_RaceManager::RaceType::Circuit;
        l.aiDifficulty = DifficultyOf(level);
        l.laps = LapsOf(level);
        l.aiCount = RacersOf(level);
        l.price = 2000 * (level - 1);
        levels.push_back(std::move(l));
    }
    return levels;
}
}  // namespace

const std::vector<CareerLevel>& CareerLevels::All() {
    static const std::vector<CareerLevel> levels = MakeLevels();
    return levels;
}

// Subtracting before the modulo keeps the result from 1 up: level 10 gives track 10, level 11
// track 1.
int CareerLevels::TrackOf(int level) { return (level - 1) % TrackData::kTrackCount + 1; }
