// The built-in modifier section in slot 0: the SHF/CTR/ALT labels and the three indicator keys.
#pragma once

struct Config;
struct Display;
struct OnScreenKeys;

// Slot 0 of the keyboard, over the picture shown again on display; its indicator keys become onScreen's.
void buildModifierSection(OnScreenKeys& onScreen, const Config& config, Display& display);
