// The start-up steps that apply the settings of GENERAL and COLORS, and the first terminal they make.
#include "app/apply_settings.h"

#include "config/config.h"
#include "display/display.h"

void applyGeneralSettings(const Config& config, Sessions& sessions, Display& display) {
    display.geometry = geometryOfFont(fontOfTermSize(config.termSize), config.vkeyboard);
    sessions.setUp(config.sessions, display);
}

void applyColourSettings(const Config& config, Sessions& sessions, Display& display) {
    display.surfaces.colours = DisplayColours{config.defaultBgColour, config.cursorColour};
    // Cells painted in the background colour let the picture show through.
    keyAndFillTextLayer(display.surfaces);
    setCornerMark(display, "");
    sessions.startFirst(config, display);
}
