// The shifted form of non-letter keys, read once from USBKEYBOARD.
#pragma once

#include <map>

class ConfigFile;

using ShiftMap = std::map<unsigned char, unsigned char>;  // byte to its shifted byte; 0 or no entry: the byte itself

// Every USBKEYBOARD "key" with its "shiftvalue" added to map; an entry already there stays.
void buildShiftMap(ShiftMap& map, const ConfigFile& config);
