// Building the on-screen keyboard from the configuration, in two stages around the shift map.
#pragma once

#include <string>

class ConfigFile;

// SECTIONS "count", the keyboard, its modifier section and the indicator colours; false without "count".
bool loadKeyboardLayoutFirstStage(const ConfigFile& config);
// The configured sections and their buttons, then section 2 made current.
void loadKeyboardLayoutSecondStage(const ConfigFile& config);
void buildModifierSection();
std::string decodeKeyEscapes(const std::string& text);
