// Keys to bytes: the modifier latches, the shift map and the cursor-key sequences.
#pragma once

struct Config;
struct DeviceInput;

void typeChar(DeviceInput& input, unsigned char ch, const Config& config);
void handleDirection(DeviceInput& input, int direction, bool sendSequence, const Config& config);
