/*
 * Keeps the screen size and full-screen flag in variables shared by the whole program.
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace {
int g_width = 1280, g_height = 720;
bool g_fullScreen = false;
std::function<void(bool)> g_fullScreenHandler;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
bool Screen::fullScreen() { return g_fullScreen; }

void Screen::SetFullScreen(bool fullScreen) {
    // With a handler the flag keeps its old value until SetFullScreenState reports the outcome.
    if (g_fullScreenHandler)
        g_fullScreenHandler(fullScreen);
    else
        g_fullScreen = fullScreen;
}

void Screen::SetSize(int width, int height) {
    // A size of 0 × 0 becomes 1 × 1, so aspect ratios never divide by zero.
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}

void Screen::SetFullScreenHandler(std::function<void(bool)> handler) { g_fullScreenHandler = std::move(handler); }
void Screen::SetFullScreenState(bool fullScreen) { g_fullScreen = fullScreen; }
