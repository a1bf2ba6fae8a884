// The program-wide settings, and the start-up steps that read them from GENERAL and COLORS.
#include "app/settings.h"

#include <SDL.h>
#include <stdlib.h>

#include <cerrno>

#include "app/config_file.h"
#include "app/startup.h"
#include <memory>

#include "console/colours.h"
#include "console/state.h"
#include "display/fonts.h"
#include "display/renderer.h"
#include "display/surfaces.h"
#include "terminal/history.h"

// Holds the program-wide settings as plain globals and fills them in two steps.
// applyGeneralSettings reads GENERAL and derives the cell geometry; applyColorSettings reads
// COLORS, prepares the text layer and ends by making the terminal. The general step has to come
// first, because newTerminal builds each terminal from columns, rows and scrollbackRows as well as
// from the colours. The text layer must already exist when the colours are applied.
std::string configPath;
bool vkeyboardEnabled = true;
bool usbKeyboardAuto = true;
bool switchKeys = false;
bool touchTyping = false;
bool consoleEmulation = false;
int scrollbackRows = 0;
bool wakeOnInput = false;

int charWidth = 0;
int charHeight = 0;
const unsigned char* fontTable = nullptr;
int columns = 0;
int textAreaHeight = 0;
int rows = 0;

int defaultBgColor = 0;
int defaultFgColor = 65535;
int paletteColors[16] = {};
int cursorColor = 2016;
std::string backgroundPath;

namespace {

constexpr int displayWidth = 320;
constexpr int heightWithKeyboard = 210;  // pixel rows 210 to 239 belong to the on-screen keyboard
constexpr int heightWithoutKeyboard = 240;

std::unique_ptr<Terminal> shellScreen;

// Reads vkeyboardEnabled, so that must be set first. Size 1 with the keyboard gives 320 / 6 = 53
// columns, a text area of 210 - 10 = 200 pixels and 20 rows; size 2 without it gives 80 columns,
// 234 pixels and 39 rows.
void applyGeometry(int termSize) {
    if (termSize == 2) {
        charWidth = 4;
        charHeight = 6;
        fontTable = font4x6;
    } else {
        // Every size but 2 lands here, including the 0 that atoi returns for text that is no
        // number.
        charWidth = 6;
        charHeight = 10;
        fontTable = font6x10;
    }
    int baseHeight = vkeyboardEnabled ? heightWithKeyboard : heightWithoutKeyboard;
    columns = displayWidth / charWidth;
    // One text row less than baseHeight holds: the last rows show the picture.
    textAreaHeight = baseHeight - charHeight;
    rows = textAreaHeight / charHeight;
}

}  // namespace

int scrollbackRowsOf(const char* value) {
    if (!value) return 0;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so a stale ERANGE would pass for one.
    errno = 0;
    const long rowsAsked = strtol(value, &end, 10);
    // Rejects empty values and trailing text such as "100x"; a number too far below zero comes
    // back as LONG_MIN and also gives 0.
    if (end == value || *end != '\0' || rowsAsked <= 0) return 0;
    if (errno == ERANGE || rowsAsked > mostHistoryRows) return mostHistoryRows;
    return static_cast<int>(rowsAsked);
}

void applyGeneralSettings(const ConfigFile& config) {
    vkeyboardEnabled = config.getValue("GENERAL", "vkeyboard", "true") == "true";
    usbKeyboardAuto = config.getValue("GENERAL", "usbkeyboard", "auto") == "auto";
    applyGeometry(atoi(config.getValue("GENERAL", "term_size", "1")->c_str()));
    switchKeys = config.getValue("GENERAL", "switch_keys", "false") == "true";
    touchTyping = config.getValue("GENERAL", "touchtype", "false") == "true";
    consoleEmulation = config.getValue("GENERAL", "emulation", "") == "linux";
    const auto scrollback = config.getValue("GENERAL", "scrollback");
    scrollbackRows = scrollbackRowsOf(scrollback ? scrollback->c_str() : nullptr);
    wakeOnInput = config.getValue("GENERAL", "wake_on_input", "true") == "true";
}

std::unique_ptr<Terminal> newTerminal() {
    auto t = std::make_unique<Terminal>(Geometry{columns, rows}, defaultFgColor, defaultBgColor, scrollbackRows);
    for (int entry = 0; entry < paletteSize; ++entry) t->configuredPalette[entry] = paletteColors[entry];
    resetConsoleColours(*t);
    resetConsoleState(*t);
    return t;
}

Terminal& startTerminal() {
    // The display lets go of the old terminal before the assignment below destroys it; otherwise
    // it would still point to freed memory.
    showTerminal(nullptr);
    shellScreen = newTerminal();
    showTerminal(shellScreen.get());
    return *shellScreen;
}

void applyColorSettings(const ConfigFile& config) {
    if (auto value = config.getValue("COLORS", "bgcolor")) {
        defaultBgColor = atoi(value->c_str());
    }
    // Cells painted in the background colour let the picture show through.
    SDL_SetColorKey(textLayer, SDL_SRCCOLORKEY, static_cast<Uint32>(defaultBgColor) & 0xFFFF);
    // The fill equals the colour key, so the whole layer starts out transparent.
    SDL_FillRect(textLayer, nullptr, static_cast<Uint32>(defaultBgColor) & 0xFFFF);
    if (auto value = config.getValue("COLORS", "fgcolor")) {
        defaultFgColor = atoi(value->c_str());
    }
    if (auto value = config.getValue("COLORS", "cursorcolor")) cursorColor = atoi(value->c_str());
    for (int entry = 0; entry < paletteSize; ++entry) {
        const auto value = config.getValue("COLORS", "color" + std::to_string(entry));
        paletteColors[entry] = value ? atoi(value->c_str()) : consolePalette[entry];
    }
    // Last, since the new terminal takes the default colours and the palette as they stand now.
    startTerminal();
}
