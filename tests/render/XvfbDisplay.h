#pragma once

// Gives the render tests a display: without DISPLAY set (CI, a terminal), the first call starts a
// virtual X server for the rest of the run and points DISPLAY at it. Also selects Mesa's software
// rasteriser, so every machine draws the same picture. Fails the calling test (gtest assertion)
// when no server can be started.
void EnsureDisplay();
