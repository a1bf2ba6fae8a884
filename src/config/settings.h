// Program-wide settings and colours that start-up fixes and every subsystem reads.
#pragma once

#include <string>

constexpr int mostHistoryRows = 10000;  // GENERAL "scrollback" at most

extern std::string configPath;        // the configuration file read at start-up
extern bool vkeyboardEnabled;         // GENERAL "vkeyboard" is exactly "true"
extern bool usbKeyboardAuto;          // GENERAL "usbkeyboard" is exactly "auto"
extern bool switchKeys;               // GENERAL "switch_keys" is exactly "true"
extern bool touchTyping;              // GENERAL "touchtype" is exactly "true"
extern bool consoleEmulation;         // GENERAL "emulation" is exactly "linux"
extern int scrollbackRows;            // GENERAL "scrollback": rows of history, 0 (none) to 10000
extern bool wakeOnInput;              // GENERAL "wake_on_input" is absent or "true"
extern bool copyPaste;                // GENERAL "copypaste" is exactly "true"
extern bool zoomEnabled;              // GENERAL "zoom" is exactly "true"

extern int defaultBgColor;            // COLORS "bgcolor"; also the text layer's colour key
extern int defaultFgColor;            // COLORS "fgcolor"
extern int paletteColors[16];         // COLORS "color0" to "color15"; the console's own colours if absent
extern int cursorColor;               // COLORS "cursorcolor"
extern std::string backgroundPath;    // COLORS "background"; empty when not configured

// The rows of history a GENERAL "scrollback" value asks for: none when absent, not a number or not
// positive, at most mostHistoryRows.
int scrollbackRowsOf(const char* value);
