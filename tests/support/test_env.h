// Test helpers: temporary files and a known program state reached with start-up's own steps.
#pragma once

#include <cstdint>
#include <string>

class ConfigFile;

// Writes contents to a new file in a fresh temporary directory; returns its path.
std::string writeTempFile(const std::string& contents, const std::string& name = "zarnak.ini");
// A reader holding the given configuration text.
ConfigFile configFrom(const std::string& text);
// Settings and colours from configText, video on the dummy driver, a fresh text layer, and the
// terminal's cursor, escape and colour state as at start.
void setUpTerminal(const std::string& configText = "");
// The RGB565 pixel at (x, y) of the screen or the text layer.
uint16_t screenPixel(int x, int y);
uint16_t layerPixel(int x, int y);
