// RGB565 colours the tests draw with and read back.
#pragma once

constexpr int black = 0x0000;
constexpr int white = 0xFFFF;
constexpr int red = 0xF800;
constexpr int green = 0x07E0;
constexpr int blue = 0x001F;
constexpr int yellow = 0xFFE0;
constexpr int magenta = 0xF81F;
constexpr int cyan = 0x07FF;
constexpr int grey = 0x8410;
