// Keys to bytes: the modifier latches, the shift map and the cursor-key sequences.
#pragma once

#include <map>

class Sessions;

class ConfigFile;
struct Config;

using ShiftMap = std::map<unsigned char, unsigned char>;
extern ShiftMap shiftMap;  // byte to its shifted byte; 0 or no entry: the byte itself

void typeChar(unsigned char ch, Sessions& sessions, const Config& config);
void handleDirection(int direction, bool sendSequence, Sessions& sessions, const Config& config);
void buildShiftMap(const ConfigFile& config);
