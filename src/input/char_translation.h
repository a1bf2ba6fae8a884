// Keys to bytes: the modifier latches, the shift map and the cursor-key sequences.
#pragma once

struct Config;
class Sessions;

void typeChar(unsigned char ch, Sessions& sessions, const Config& config);
void handleDirection(int direction, bool sendSequence, Sessions& sessions, const Config& config);
