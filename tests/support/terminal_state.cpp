#include "support/test_env.h"

#include <SDL.h>
#include <stdlib.h>

#include "app/config_file.h"
#include "app/settings.h"
#include "app/startup.h"
#include "console/parser.h"
#include "display/cursor_bar.h"
#include "display/output_interpreter.h"
#include "display/screen_ops.h"
#include "display/surfaces.h"

static uint16_t pixelOf(SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const uint16_t*>(row)[x];
}

uint16_t screenPixel(int x, int y) { return pixelOf(screenSurface, x, y); }
// The layer holds its text rows as a ring; y counts from the top of the text area.
uint16_t layerPixel(int x, int y) { return pixelOf(textLayer, x, layerPixelRow(y)); }

void setUpTerminal(const std::string& configText) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ConfigFile config = configFrom(configText);
    // Colours absent from configText keep the values they have when the process starts.
    defaultBgColor = bgColor = 0;
    defaultFgColor = fgColor = 65535;
    cursorColor = 2016;
    backgroundPath.clear();
    applyGeneralSettings(config);
    if (textLayer) SDL_FreeSurface(textLayer);
    textLayer = nullptr;
    if (backgroundSurface) SDL_FreeSurface(backgroundSurface);
    backgroundSurface = nullptr;
    initVideo();
    SDL_FillRect(screenSurface, nullptr, 0);
    loadBackgroundPicture(config);
    applyColorSettings(config);
    cursorPos = 0;
    cursorShownAt = -1;
    inEscape = false;
    escState = EscStart;
    csiParam1 = csiParam2 = 0;
    savedCursorPos = 0;
    reverseVideo = false;
    // applyGeneralSettings reset the console's state; its parser forgets any open sequence.
    resetConsoleParser();
}
