#include "support/test_env.h"

#include <SDL.h>
#include <stdlib.h>

#include "config/config_file.h"
#include "app/sessions.h"
#include "app/startup.h"
#include "console/parser.h"
#include "display/cursor_bar.h"
#include "display/damage.h"
#include "display/renderer.h"
#include "display/surfaces.h"
#include "terminal/screen_ops.h"

static uint16_t pixelOf(SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const uint16_t*>(row)[x];
}

uint16_t screenPixel(int x, int y) { return pixelOf(screenSurface, x, y); }
uint16_t undrawnLayerPixel(int x, int y) { return pixelOf(textLayer, x, y); }

uint16_t layerPixel(int x, int y) {
    drawShownTerminal();
    return undrawnLayerPixel(x, y);
}

Terminal& term() { return *shownTerminal(); }

ConsoleInterpreter& shownConsole() { return dynamic_cast<ConsoleInterpreter&>(*interpreterOf(term())); }

BasicInterpreter& shownBasic() { return dynamic_cast<BasicInterpreter&>(*interpreterOf(term())); }

void putGlyph(int row, int column, int code, int bg, int fg, bool reverse) {
    const Pen pen{static_cast<std::uint16_t>(fg), static_cast<std::uint16_t>(bg),
                  static_cast<std::uint8_t>(reverse ? styleReverse : 0)};
    putCells(term(), row, column, &code, 1, pen);
}

Config testConfig() { return Config{}; }

Config configOf(const std::string& configText) { return readConfig(configFrom(configText)); }

Config setUpTerminal(const std::string& configText) {
    const Config config = configOf(configText);
    setUpTerminal(config);
    return config;
}

void setUpTerminal(const Config& config) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // What an earlier test left to be drawn and pushed goes to its own screen, which is cleared below, so
    // none of it reaches this test's first flush.
    if (screenSurface) flushDisplay();
    applyGeneralSettings(config);
    if (textLayer) SDL_FreeSurface(textLayer);
    textLayer = nullptr;
    if (backgroundSurface) SDL_FreeSurface(backgroundSurface);
    backgroundSurface = nullptr;
    initVideo(config);
    SDL_FillRect(screenSurface, nullptr, 0);
    loadBackgroundPicture(config);
    applyColorSettings(config);
    cursorShownAt = -1;
    hideCursorBar();
}
