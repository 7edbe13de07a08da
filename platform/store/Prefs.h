#pragma once
#include <string>
#include <string_view>

class KeyValueStore;

// The persistent store as the game calls it: static reads and writes of the player's profile.
//
// The engine opens the profile at boot and hands it over with Use() before any scene starts;
// until then, and after Use(nullptr), calls go to an internal in-memory store of the current
// runtime, so code that runs without a profile (tests, tools) reads defaults and never crashes.
// Writes are saved at once; there is no save or flush step.
class Prefs {
public:
    // The store every call goes to from now on; nullptr selects the internal in-memory store.
    // Prefs does not own it. A store that is destroyed while in use is dropped by its destructor.
    static void Use(KeyValueStore* store);
    static KeyValueStore& Store();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    // Called by ~KeyValueStore: falls back to the internal store if `store` is the one in use.
    static void Release(const KeyValueStore* store);
};
