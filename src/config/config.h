// The settings start-up reads once from GENERAL and COLORS and that never change while the program runs.
// main owns the one Config; each subsystem gets it, or the values it needs, by const reference.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

class ConfigFile;

constexpr int mostHistoryRows = 10000;  // GENERAL "scrollback" at most
constexpr int mostSessions = 6;         // GENERAL "sessions" at most
constexpr int largestScale = 4;         // GENERAL "scale" at most
constexpr int configuredColours = 16;   // COLORS "color0" to "color15"

// Each field holds what an empty configuration gives.
struct Config {
    bool vkeyboard = true;              // GENERAL "vkeyboard" is absent or exactly "true"
    bool usbKeyboardAuto = true;        // GENERAL "usbkeyboard" is absent or exactly "auto"
    int termSize = 1;                   // GENERAL "term_size" as atoi reads it: the font shown at start
    bool switchKeys = false;            // GENERAL "switch_keys" is exactly "true"
    bool touchTyping = false;           // GENERAL "touchtype" is exactly "true"
    bool consoleEmulation = false;      // GENERAL "emulation" is exactly "linux"
    int scrollbackRows = 0;             // GENERAL "scrollback": rows of history, 0 (none) to 10000
    bool wakeOnInput = true;            // GENERAL "wake_on_input" is absent or exactly "true"
    bool copyPaste = false;             // GENERAL "copypaste" is exactly "true"
    bool zoom = false;                  // GENERAL "zoom" is exactly "true"
    int sessions = 1;                   // GENERAL "sessions": 1 to 6
    bool confirmQuit = false;           // GENERAL "confirmquit" is exactly "true"
    bool latchKeys = false;             // GENERAL "latchkeys" is exactly "true"
    int scale = 1;                      // GENERAL "scale": the window's pixels a screen pixel, 1 to 4
    bool suggest = false;               // GENERAL "suggest" is exactly "true"
    std::optional<std::string> shell;   // GENERAL "shell" when not empty: the program started instead of /bin/ash
    // ENVIRONMENT's "NAME=value" lines in file order, names as written.
    std::vector<std::pair<std::string, std::string>> environment;

    int defaultBgColour = 0;             // COLORS "bgcolor"; also the text layer's colour key
    int defaultFgColour = 65535;         // COLORS "fgcolor"
    int cursorColour = 2016;             // COLORS "cursorcolor"
    // COLORS "color0" to "color15"; an absent entry takes the console's own colour.
    std::optional<int> paletteColours[configuredColours];
    std::optional<std::string> background;  // COLORS "background", the picture under the text
};

// The settings a configuration file gives: colours as atoi reads them, the rest as the fields say.
Config readConfig(const ConfigFile& file);

// The rows of history a GENERAL "scrollback" value asks for: none when absent, not a number or not
// positive, at most mostHistoryRows.
int scrollbackRowsOf(const char* value);
// GENERAL "sessions": 1 to 6; absent, not a number or below 2 one, above 6 six.
int sessionsOf(const char* value);
// GENERAL "scale": 1 to 4; absent, not a number or below 2 one, above 4 four.
int scaleOf(const char* value);
