#pragma once
#include "platform/core/Component.h"

// Decides which adverts and pop-ups each page shows.
class AdManager : public Component {
public:
    enum class PageType { Menu = 0, LvlSelection = 1, Upgrade = 2, InGame = 3, LC = 4, LF = 5, PreLF = 6 };

    static inline Ref<AdManager> instance;

    void Awake() override { instance = this; }
    void RunActions(PageType page, int lvlNo, int score) {
        lastPage = page;
        lastLevel = lvlNo;
        lastScore = score;
        ++runs;
    }

    PageType lastPage = PageType::Menu;
    int lastLevel = 0, lastScore = 0, runs = 0;
};
