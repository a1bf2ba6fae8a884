/*
 * Keeps the one display and the one set of sessions that a test program's tests share, and brings
 * them back to a start-up state between tests. Both are made at first use and outlive each test,
 * so setUpTerminal() first discards what an earlier test left and then runs the settings, video,
 * picture and colour steps in that order. The pixel readers go straight to the surfaces, so the
 * set-up has to run before them.
 */
#include "support/test_env.h"

#include <SDL.h>
#include <stdlib.h>

#include "config/config_file.h"
#include "app/shutdown.h"
#include "app/input_wakeup.h"
#include "app/startup.h"
#include "console/parser.h"
#include "terminal/screen_ops.h"

// Pitch counts bytes, so the row is found through a byte pointer before the cast to 16-bit pixels:
// with a pitch of 640, pixel (3, 2) starts at byte 2 * 640 + 3 * 2 = 1286. The point must lie
// inside the surface.
static uint16_t pixelOf(SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const uint16_t*>(row)[x];
}

uint16_t screenPixel(int x, int y) { return pixelOf(surfaces().screenSurface, x, y); }
uint16_t undrawnLayerPixel(int x, int y) { return pixelOf(surfaces().textLayer, x, y); }

uint16_t layerPixel(int x, int y) {
    drawTerminalChanges(testDisplay());
    return undrawnLayerPixel(x, y);
}

Display& testDisplay() {
    static Display display;
    return display;
}

Sessions& sessions() {
    // Never destroyed: exit handlers that tests register before its first use still read it.
    static Sessions& all = *new Sessions;
    return all;
}

Terminal& term() { return *sessions().shownTerminal(); }

ShellQueue& shownQueue() { return sessions().shown().queue; }

void setShownQueue(const std::string& typed) {
    shownQueue().clear();
    shownQueue().type(typed);
}

ConsoleInterpreter& shownConsole() { return dynamic_cast<ConsoleInterpreter&>(*sessions().shown().interpreter); }

BasicInterpreter& shownBasic() { return dynamic_cast<BasicInterpreter&>(*sessions().shown().interpreter); }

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
    // The final 0 keeps a driver already set in the environment; the dummy one is only the
    // default.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Display& display = testDisplay();
    Surfaces& surfaces = display.surfaces;
    // Whatever an earlier test left: its layer, its picture, and its damage, bar, marks and selection, so
    // that none of it reaches this test's first flush.
    if (surfaces.textLayer) SDL_FreeSurface(surfaces.textLayer);
    if (surfaces.backgroundSurface) SDL_FreeSurface(surfaces.backgroundSurface);
    // This drops the pointers, so the layer and the picture have to be freed before it.
    surfaces = Surfaces{};
    display.damage = DamageList{};
    display.cursorBar = CursorBar{};
    display.rowTables = RowTableCache{};
    display.renderer = RendererState{};
    drawExitMessageOn(display);
    endAtExit(sessions());
    applyGeneralSettings(config, sessions(), display);
    // No loop waits here: whatever the video's start watched is let go at once.
    InputWakeups wakeups;
    initVideo(config, display, wakeups);
    wakeups.closeAll();
    SDL_FillRect(surfaces.screenSurface, nullptr, 0);
    loadBackgroundPicture(config, display);
    applyColourSettings(config, sessions(), display);
    hideCursorBar(display, drawnTerminal(display));
}
