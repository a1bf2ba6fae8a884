// The shifted form of non-letter keys, read once from USBKEYBOARD.
#include "input/shift_map.h"

#include "config/config_file.h"

namespace {

// The byte a C string starts with: 0 for an empty one.
unsigned char firstByte(const std::string& text) { return text.empty() ? 0 : static_cast<unsigned char>(text[0]); }

}  // namespace

void buildShiftMap(ShiftMap& map, const ConfigFile& config) {
    std::optional<std::vector<std::string>> keys = config.getAllValues("USBKEYBOARD", "key");
    if (!keys) return;
    for (const std::string& key : *keys) {
        std::optional<std::string> shifted = config.getValue(key, "shiftvalue");
        // emplace keeps an entry already present: the first key in file order wins.
        map.emplace(firstByte(key), firstByte(shifted ? *shifted : key));
    }
}
