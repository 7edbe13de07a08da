#pragma once
#include <functional>

// The picture the game draws into: its size in pixels and the full-screen switch. The windowed
// back-end keeps it up to date; without a window it reads 1280 × 720 and the switch only
// records the wish.
class Screen {
public:
    static int width();
    static int height();
    static bool fullScreen();
    // Asks the window to enter or leave full screen.
    static void SetFullScreen(bool fullScreen);

    // --- back-end side ---
    static void SetSize(int width, int height);
    // Called by SetFullScreen with the wish; the back-end reports the outcome with
    // SetFullScreenState. An empty handler detaches the window.
    static void SetFullScreenHandler(std::function<void(bool)> handler);
    static void SetFullScreenState(bool fullScreen);
};
