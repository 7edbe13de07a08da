#pragma once
#include <cstdio>
#include <string>

// The names of the game's scenes, as they are registered and loaded: "Boot" (build index 0),
// "MainMenu" (1), "CarMenu", then the tracks "Track01" … "Track10".
class SceneNames {
public:
    static constexpr const char* Boot = "Boot";
    static constexpr const char* MainMenu = "MainMenu";  // the title page over the showcase race
    static constexpr const char* CarMenu = "CarMenu";    // the garage

    // The scene of track n: "Track01" for 1.
    static std::string Track(int number) {
        char name[32];
        std::snprintf(name, sizeof name, "Track%02d", number);
        return name;
    }
};
