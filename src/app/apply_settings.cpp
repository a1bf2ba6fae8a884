// The start-up steps that apply the settings of GENERAL and COLORS, and the terminal they make.
#include <memory>

#include "app/sessions.h"
#include "app/startup.h"
#include "basic/output_interpreter.h"
#include "config/config.h"
#include "console/colours.h"
#include "console/console_interpreter.h"
#include "display/display.h"

void applyGeneralSettings(const Config& config, Display& display) {
    display.geometry = geometryOfFont(fontOfTermSize(config.termSize), config.vkeyboard);
    setUpSessions(config.sessions);
}

static_assert(configuredColours == paletteSize, "a configured colour for every palette entry");

std::unique_ptr<Terminal> newTerminal(const Config& config, Geometry cells) {
    auto t = std::make_unique<Terminal>(cells, config.defaultFgColor, config.defaultBgColor,
                                        config.scrollbackRows);
    t->consoleEmulation = config.consoleEmulation;
    return t;
}

std::unique_ptr<Interpreter> newInterpreter(const Config& config, Terminal& t) {
    if (!config.consoleEmulation) return std::make_unique<BasicInterpreter>();
    int configured[paletteSize];
    for (int entry = 0; entry < paletteSize; ++entry)
        configured[entry] = config.paletteColors[entry].value_or(consolePalette[entry]);
    auto console = std::make_unique<ConsoleInterpreter>(configured);
    console->start(t);
    return console;
}

void applyColorSettings(const Config& config, Display& display) {
    display.surfaces.colours = DisplayColours{config.defaultBgColor, config.cursorColor};
    // Cells painted in the background colour let the picture show through.
    keyAndFillTextLayer(display.surfaces);
    startTerminal(config, display);
}
