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

// The Linux console's palette, each colour as its nearest RGB565 (white and black as above).
constexpr int consoleRed = 0xA800;
constexpr int consoleGreen = 0x0540;
constexpr int consoleBrown = 0xAAA0;
constexpr int consoleBlue = 0x0015;
constexpr int consoleMagenta = 0xA815;
constexpr int consoleCyan = 0x0555;
constexpr int lightGrey = 0xAD55;
constexpr int darkGrey = 0x52AA;
constexpr int brightRed = 0xFAAA;
constexpr int brightGreen = 0x57EA;
constexpr int brightYellow = 0xFFEA;
constexpr int brightBlue = 0x52BF;
constexpr int brightMagenta = 0xFABF;
constexpr int brightCyan = 0x57FF;
