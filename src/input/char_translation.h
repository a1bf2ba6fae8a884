// Keys to bytes: the modifier latches, the shift map and the cursor-key sequences.
#pragma once

#include <map>

class ConfigFile;

using ShiftMap = std::map<unsigned char, unsigned char>;
extern ShiftMap shiftMap;  // byte to its shifted byte; 0 or no entry: the byte itself

void typeChar(unsigned char ch);
void handleDirection(int direction, bool sendSequence);
// The console's DECCKM: cursor keys send ESC O A instead of ESC [ A while it is on.
void setApplicationCursorKeys(bool on);
void buildShiftMap(const ConfigFile& config);
