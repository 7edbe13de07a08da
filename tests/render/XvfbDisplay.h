#pragma once
#include <memory>
#include <string>

#include "platform/app/WindowedBackend.h"

// Gives the render tests a display: without DISPLAY set (CI, a terminal), the first call starts a
// virtual X server for the rest of the run and points DISPLAY at it. Also selects Mesa's software
// rasteriser, so every machine draws the same picture. Fails the calling test (gtest assertion)
// when no server can be started.
void EnsureDisplay();

// A window for a picture test on that display, width × height pixels, without vsync; null with
// the reason in `error` when none opens.
std::unique_ptr<WindowedBackend> OpenTestWindow(const std::string& title, int width, int height, std::string& error);
