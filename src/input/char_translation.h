// Keys to bytes: the modifier latches, the shift map and the cursor-key sequences.
#pragma once

struct Config;
struct Display;

void typeChar(unsigned char ch, const Config& config);
void handleDirection(int direction, bool sendSequence, const Config& config, const Display& display);
