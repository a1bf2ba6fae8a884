// The shifted form of non-letter keys, read once from USBKEYBOARD.
#pragma once

#include <map>

class ConfigFile;

using ShiftMap = std::map<unsigned char, unsigned char>;  // byte to its shifted byte; 0 or no entry: the byte itself

extern ShiftMap shiftMap;

void buildShiftMap(const ConfigFile& config);
