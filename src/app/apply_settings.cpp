// The start-up steps that read the program-wide settings from GENERAL and COLORS, and the terminal they
// make.
#include <stdlib.h>

#include <memory>

#include "app/sessions.h"
#include "app/startup.h"
#include "config/config_file.h"
#include "config/settings.h"
#include "console/colours.h"
#include "console/state.h"
#include "display/geometry.h"
#include "display/renderer.h"
#include "display/surfaces.h"

void applyGeneralSettings(const ConfigFile& config) {
    vkeyboardEnabled = config.getValue("GENERAL", "vkeyboard", "true") == "true";
    usbKeyboardAuto = config.getValue("GENERAL", "usbkeyboard", "auto") == "auto";
    applyFont(fontOfTermSize(atoi(config.getValue("GENERAL", "term_size", "1")->c_str())));
    switchKeys = config.getValue("GENERAL", "switch_keys", "false") == "true";
    touchTyping = config.getValue("GENERAL", "touchtype", "false") == "true";
    consoleEmulation = config.getValue("GENERAL", "emulation", "") == "linux";
    const auto scrollback = config.getValue("GENERAL", "scrollback");
    scrollbackRows = scrollbackRowsOf(scrollback ? scrollback->c_str() : nullptr);
    wakeOnInput = config.getValue("GENERAL", "wake_on_input", "true") == "true";
    copyPaste = config.getValue("GENERAL", "copypaste", "false") == "true";
    zoomEnabled = config.getValue("GENERAL", "zoom", "false") == "true";
    const auto sessions = config.getValue("GENERAL", "sessions");
    setUpSessions(sessionsOf(sessions ? sessions->c_str() : nullptr));
}

std::unique_ptr<Terminal> newTerminal() {
    auto t = std::make_unique<Terminal>(cellGeometry(), defaultFgColor, defaultBgColor, scrollbackRows);
    t->cellsHoldCodePoints = consoleEmulation;
    for (int entry = 0; entry < paletteSize; ++entry) t->configuredPalette[entry] = paletteColors[entry];
    resetConsoleColours(*t);
    resetConsoleState(*t);
    return t;
}


void applyColorSettings(const ConfigFile& config) {
    if (auto value = config.getValue("COLORS", "bgcolor")) {
        defaultBgColor = atoi(value->c_str());
    }
    // Cells painted in the background colour let the picture show through.
    keyAndFillTextLayer();
    if (auto value = config.getValue("COLORS", "fgcolor")) {
        defaultFgColor = atoi(value->c_str());
    }
    if (auto value = config.getValue("COLORS", "cursorcolor")) cursorColor = atoi(value->c_str());
    for (int entry = 0; entry < paletteSize; ++entry) {
        const auto value = config.getValue("COLORS", "color" + std::to_string(entry));
        paletteColors[entry] = value ? atoi(value->c_str()) : consolePalette[entry];
    }
    startTerminal();
}
