#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Pictures of the screen. The back buffer is read, so call these after a frame is drawn and
// before it is shown (the windowed back-end does, when asked for a screenshot). They need a
// current OpenGL context.

// The screen's width × height pixels as RGBA bytes, row by row from the top; alpha reads 255.
std::vector<std::uint8_t> ReadScreenPixels(int width, int height);

// Writes RGBA pixels (rows from the top) as a PNG file; false (logged) when it cannot.
bool WritePng(const std::string& pngPath, int width, int height, const std::vector<std::uint8_t>& rgba);

// The whole screen (Screen's size) as a PNG file; false (logged) when it cannot be written.
bool SaveScreenshot(const std::string& pngPath);
