// Picture files written by the tests themselves, in the formats SDL_image reads, with known pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// A pixel's colour as 0xRRGGBB.
using PixelColour = std::function<std::uint32_t(int x, int y)>;

// An 8-bit RGB PNG, written a row at a time, so a picture of any size costs a row of memory.
void writePngFile(const std::string& path, int width, int height, const PixelColour& colourAt);
// A baseline JPEG in grey, at the best quality.
void writeJpegFile(const std::string& path, int width, int height);
// A GIF whose logical screen and first image may differ in size, every pixel of colour 0.
void writeGifFile(const std::string& path, int screenWidth, int screenHeight, int imageWidth, int imageHeight);
// The RGB565 value an RGB colour takes in the display's format.
std::uint16_t rgb565(std::uint32_t colour);
