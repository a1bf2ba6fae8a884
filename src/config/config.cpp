// The settings made from the configuration file, with the rules each value is read by.
#include "config/config.h"

#include <stdlib.h>

#include "config/config_file.h"

namespace {

// A number from strtol when the whole value is one (LONG_MIN or LONG_MAX beyond its range); absent
// otherwise.
std::optional<long> wholeNumber(const char* value) {
    // Null stands for an absent key, and strtol must not be handed it.
    if (!value) return std::nullopt;
    char* end = nullptr;
    const long number = strtol(value, &end, 10);
    // When strtol finds no digits, end stays at value, so "" and "abc" are absent; a character
    // left after the digits makes "12x" and "12 " absent too.
    if (end == value || *end != '\0') return std::nullopt;
    return number;
}

// The pointer is into the optional's own string. In readConfig the temporary from getValue lasts
// to the end of the full expression, long enough for the call that parses it; storing the pointer
// would leave it dangling.
const char* valueOrNull(const std::optional<std::string>& value) { return value ? value->c_str() : nullptr; }

}  // namespace

// The limits are compared as long, before the cast, so a value beyond long's range, which arrives
// as LONG_MAX, gives 10000 and is never narrowed to int.
int scrollbackRowsOf(const char* value) {
    const std::optional<long> rowsAsked = wholeNumber(value);
    if (!rowsAsked || *rowsAsked <= 0) return 0;
    if (*rowsAsked > mostHistoryRows) return mostHistoryRows;
    return static_cast<int>(*rowsAsked);
}

int sessionsOf(const char* value) {
    const std::optional<long> count = wholeNumber(value);
    if (!count || *count < 2) return 1;
    if (*count > mostSessions) return mostSessions;
    return static_cast<int>(*count);
}

int scaleOf(const char* value) {
    const std::optional<long> scale = wholeNumber(value);
    if (!scale || *scale < 2) return 1;
    if (*scale > largestScale) return largestScale;
    return static_cast<int>(*scale);
}

Config readConfig(const ConfigFile& file) {
    auto general = [&](const char* key, const char* defaultValue) {
        // The default fills getValue's optional when the key is absent, so the dereference has a
        // value in every case.
        return *file.getValue("GENERAL", key, defaultValue);
    };
    // Absent is kept apart from 0: "bgcolor=" is present and atoi makes it 0, while a missing
    // bgcolor falls through to value_or.
    auto colour = [&](const std::string& key) -> std::optional<int> {
        const auto value = file.getValue("COLORS", key);
        if (!value) return std::nullopt;
        return atoi(value->c_str());
    };
    Config config;
    config.vkeyboard = general("vkeyboard", "true") == "true";
    config.usbKeyboardAuto = general("usbkeyboard", "auto") == "auto";
    config.termSize = atoi(general("term_size", "1").c_str());
    config.switchKeys = general("switch_keys", "false") == "true";
    config.touchTyping = general("touchtype", "false") == "true";
    config.consoleEmulation = general("emulation", "") == "linux";
    config.scrollbackRows = scrollbackRowsOf(valueOrNull(file.getValue("GENERAL", "scrollback")));
    config.wakeOnInput = general("wake_on_input", "true") == "true";
    config.copyPaste = general("copypaste", "false") == "true";
    config.zoom = general("zoom", "false") == "true";
    config.sessions = sessionsOf(valueOrNull(file.getValue("GENERAL", "sessions")));
    config.confirmQuit = general("confirmquit", "false") == "true";
    config.latchKeys = general("latchkeys", "false") == "true";
    config.scale = scaleOf(valueOrNull(file.getValue("GENERAL", "scale")));
    config.suggest = general("suggest", "false") == "true";
    config.shell = file.getValue("GENERAL", "shell");
    // After this an empty value and an absent key look the same to the users of shell.
    if (config.shell && config.shell->empty()) config.shell.reset();
    for (const ConfigFile::Entry& entry : file.entriesOf("ENVIRONMENT"))
        config.environment.emplace_back(entry.key, entry.value);

    // The fallback is the field's own initialiser, so the default colours are written only in
    // config.h.
    config.defaultBgColour = colour("bgcolor").value_or(config.defaultBgColour);
    config.defaultFgColour = colour("fgcolor").value_or(config.defaultFgColour);
    config.cursorColour = colour("cursorcolor").value_or(config.cursorColour);
    for (int entry = 0; entry < configuredColours; ++entry)
        config.paletteColours[entry] = colour("color" + std::to_string(entry));
    config.background = file.getValue("COLORS", "background");
    return config;
}
