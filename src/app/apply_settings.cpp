// The start-up steps that apply the settings of GENERAL and COLORS, and the first terminal they make.
#include "app/startup.h"
#include "config/config.h"
#include "display/geometry.h"
#include "display/renderer.h"
#include "display/surfaces.h"

void applyGeneralSettings(const Config& config, Sessions& sessions) {
    applyFont(fontOfTermSize(config.termSize), config.vkeyboard);
    sessions.setUp(config.sessions);
}

void applyColorSettings(const Config& config, Sessions& sessions) {
    setDisplayColours(DisplayColours{config.defaultBgColor, config.cursorColor});
    // Cells painted in the background colour let the picture show through.
    keyAndFillTextLayer();
    setCornerMark("");
    sessions.startFirst(config);
}
