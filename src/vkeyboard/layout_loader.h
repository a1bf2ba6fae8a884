// Building the on-screen keyboard from the configuration, in two stages around the shift map.
#pragma once


class ConfigFile;
struct Config;
struct Display;
struct OnScreenKeys;

// SECTIONS "count", the keyboard, its modifier section over the picture shown again, and the indicator
// colours; false without "count".
bool loadKeyboardLayoutFirstStage(OnScreenKeys& onScreen, const ConfigFile& file, const Config& config,
                                  Display& display);
// The configured sections and their buttons, drawn on display, then section 2 made current.
void loadKeyboardLayoutSecondStage(OnScreenKeys& onScreen, const ConfigFile& file, Display& display);
