// The fixed touch map from a text cell of the keyboard rows to a slot and a cell of its section.
#pragma once

struct Config;
struct OnScreenKeys;

// A touch at display pixel (x, y) selects the key under it; true when there was one.
bool handleTouch(OnScreenKeys& onScreen, int x, int y, const Config& config);
// The row (0 SHF, 1 CTR, 2 ALT) of the modifier block's label or indicator at display pixel (x, y), or -1.
int modifierRowAt(int x, int y);
