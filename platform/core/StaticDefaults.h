#pragma once
#include <functional>
#include <tuple>

// Statics that must outlive scenes (the hand-over values and flags of the game's design) go back
// to their initial values whenever a Runtime is created, so every new engine, and every test,
// starts from the same world.
//
// How a static takes part: it is defined in its class's .cpp (not `static inline` in the
// header), and just below the definition the same .cpp remembers it:
//
//     int Korvani_MenuManager::LvlNo = 1;
//     int Korvani_MenuManager::TotalLvls = 30;
//     namespace {
//     [[maybe_unused]] const bool kRemembered =
//         StaticDefaults::Remember(Korvani_MenuManager::LvlNo, Korvani_MenuManager::TotalLvls);
//     }
//
// Every use of the static then links that .cpp, and with it the registration, which runs during
// static initialisation, before main. Runtime's constructor calls RestoreAll; the statics are the
// process's, so a runtime made inside another one restores them too.
//
// State that need not be a named static belongs in the runtime's slots instead (Runtime::state).
class StaticDefaults {
public:
    // Remembers the values the variables hold now (their initial values when called from the
    // static initializer below their definitions) and restores them on every RestoreAll.
    // Returns true, for use in a static initializer.
    template <class... T>
    static bool Remember(T&... variables) {
        return Add([&variables..., initial = std::tuple<T...>(variables...)] {
            std::tie(variables...) = initial;
        });
    }
    // Runs every restore step, in the order they were added.
    static void RestoreAll();

private:
    static bool Add(std::function<void()> restore);
};
