// The program-wide settings start-up fixes, at their values before the configuration is read.
#include "config/settings.h"

#include <stdlib.h>

#include <cerrno>

// Defines the storage behind the globals in settings.h and converts scrollback text into a bounded
// row count.
std::string configPath;
bool vkeyboardEnabled = true;
bool usbKeyboardAuto = true;
bool switchKeys = false;
bool touchTyping = false;
bool consoleEmulation = false;
int scrollbackRows = 0;
bool wakeOnInput = false;
bool copyPaste = false;
bool zoomEnabled = false;

int defaultBgColor = 0;
int defaultFgColor = 65535;
int paletteColors[16] = {};
int cursorColor = 2016;
std::string backgroundPath;

int scrollbackRowsOf(const char* value) {
    if (!value) return 0;
    char* end = nullptr;
    // strtol leaves errno alone on success, so a stale ERANGE would turn 200 into 10000.
    errno = 0;
    const long rowsAsked = strtol(value, &end, 10);
    // Trailing characters reject the whole value: "200x" gives 0.
    if (end == value || *end != '\0' || rowsAsked <= 0) return 0;
    if (errno == ERANGE || rowsAsked > mostHistoryRows) return mostHistoryRows;
    return static_cast<int>(rowsAsked);
}
