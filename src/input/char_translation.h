// Keys to bytes: the modifier latches, the shift map and the cursor-key sequences.
#pragma once

#include <map>

class ConfigFile;
struct Config;
struct Display;

using ShiftMap = std::map<unsigned char, unsigned char>;
extern ShiftMap shiftMap;  // byte to its shifted byte; 0 or no entry: the byte itself

void typeChar(unsigned char ch, const Config& config);
void handleDirection(int direction, bool sendSequence, const Config& config, const Display& display);
void buildShiftMap(const ConfigFile& config);
