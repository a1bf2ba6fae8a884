// Shared set-up of the fuzz targets: pictures to name, and the program state start-up reaches.
#include "fuzz_support.h"
#include "display/renderer.h"

#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "config/config_file.h"
#include "config/config.h"
#include "display/geometry.h"
#include "app/session_switch.h"
#include "app/input_wakeup.h"
#include "app/startup.h"
#include "console/parser.h"
#include "console/console_interpreter.h"
#include "console/state.h"
#include "display/cursor_bar.h"
#include "display/damage.h"
#include "basic/output_interpreter.h"
#include "input/shift_map.h"
#include "terminal/screen_ops.h"
#include "display/surfaces.h"
#include "input/device_input.h"
#include "sessions/sessions.h"
#include "vkeyboard/key_section.h"
#include "vkeyboard/layout_loader.h"
#include "vkeyboard/virtual_keyboard.h"

// Parallel jobs share the working directory: each writes its own copy and renames it into place.
static void publish(const std::string& name, const std::string& bytes) {
    // The process id keeps the scratch files of parallel jobs apart, and the rename replaces the
    // name in one step, so another job opening it finds a whole copy, old or new.
    std::string scratch = name + "." + std::to_string(getpid());
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is renamed.
    std::ofstream(scratch, std::ios::binary) << bytes;
    if (rename(scratch.c_str(), name.c_str()) != 0) abort();
}

// Saves the picture to a scratch file and reads it back, so that callers hold the bytes of a BMP
// and can also cut them short.
static std::string pictureBytes(int width, int height) {
    SDL_Surface* picture = SDL_CreateRGBSurface(0, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
    if (!picture) abort();
    // A gradient, so a misplaced blit shows up as wrong pixels rather than as the same colour.
    for (int y = 0; y < height; ++y) {
        // Rows lie pitch bytes apart, which may be more than two bytes a pixel, so the offset is
        // added to a byte pointer before the cast.
        auto* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
        // The cast keeps the low 16 bits: x 319, y 239 gives 9889 + 489233 = 499122, stored as
        // 40370.
        for (int x = 0; x < width; ++x) row[x] = static_cast<Uint16>(x * 31 + y * 2047);
    }
    std::string scratch = "picture." + std::to_string(getpid());
    if (SDL_SaveBMP(picture, scratch.c_str()) != 0) abort();
    SDL_FreeSurface(picture);
    std::ifstream saved(scratch, std::ios::binary);
    // The extra parentheses keep this from being parsed as the declaration of a function.
    std::string bytes((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    unlink(scratch.c_str());
    return bytes;
}

// Must run before the first startFromConfig: SDL looks at the driver variables when its video and
// audio start.
void prepareFuzzEnvironment() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string exact = pictureBytes(320, 240);
    publish("exact.bmp", exact);
    publish("small.bmp", pictureBytes(64, 48));
    publish("large.bmp", pictureBytes(640, 480));
    publish("tall.bmp", pictureBytes(100, 400));
    publish("truncated.bmp", exact.substr(0, exact.size() / 2));
    // The length is passed because the literal holds zero bytes; without it the string would end
    // after five bytes.
    publish("broken.bmp", std::string("BM\x36\x10\x0e\0\0\0\0\0\x36\0\0\0\x28\0\0\0\xff\xff\xff\x7f", 22));
    publish("empty.png", "");
    // The result is not looked at, since a folder left by an earlier run serves as well.
    mkdir("folder", 0700);
}

// The text layer as initVideo creates it, for the geometry the settings fixed.
static void makeTextLayer(const Config& settings) {
    // The screen surface stays from run to run, so video is set up only while there is none.
    if (!fuzzDisplay().surfaces.screenSurface) {
        InputWakeups unwatched;  // no loop waits here
        initVideo(settings, fuzzDisplay(), unwatched);
        unwatched.closeAll();
    }
    // Only the height depends on the settings, so a layer that already has it is reused and any
    // other is replaced.
    if (fuzzDisplay().surfaces.textLayer && fuzzDisplay().surfaces.textLayer->h == fuzzDisplay().geometry.textAreaHeight) return;
    if (fuzzDisplay().surfaces.textLayer) SDL_FreeSurface(fuzzDisplay().surfaces.textLayer);
    fuzzDisplay().surfaces.textLayer = SDL_CreateRGBSurface(0, 320, fuzzDisplay().geometry.textAreaHeight, 16, 0xF800, 0x07E0, 0x001F, 0);
    if (!fuzzDisplay().surfaces.textLayer) abort();
}

// Makes input anew before calling resetInputState, which carries the keyboard and shift map over:
// what it carries is then empty, not the previous run's.
static void resetProgramState(DeviceInput& input) {
    input = DeviceInput{sessions()};
    if (fuzzDisplay().surfaces.backgroundSurface) SDL_FreeSurface(fuzzDisplay().surfaces.backgroundSurface);
    // Cleared so that a run which loads no picture does not leave the next one a freed surface to
    // free again.
    fuzzDisplay().surfaces.backgroundSurface = nullptr;
    // -1 is the one value outside the screen that checkTerminalInvariants accepts.
    fuzzDisplay().cursorBar.shownAt = -1;
    // The start from the configuration makes the terminal anew, its cursor, pen and escapes as at start.
    resetInputState(input);
}

void resetInputState(DeviceInput& input) {
    // The queue belongs to the shown session, not to input, so replacing input would leave its
    // bytes there.
    shownQueue().clear();
    OnScreenKeys onScreen = std::move(input.onScreen);
    ShiftMap shiftMap = std::move(input.shiftMap);
    input = DeviceInput{sessions()};
    // Type 0 marks that no key is repeating.
    memset(&input.repeat.event, 0, sizeof input.repeat.event);
    input.onScreen = std::move(onScreen);
    input.shiftMap = std::move(shiftMap);
    SDL_Event pending;
    // Polls until nothing is pending, and only once a screen exists, as the first run gets here
    // before initVideo.
    while (fuzzDisplay().surfaces.screenSurface && SDL_PollEvent(&pending)) {
    }
}

Display& fuzzDisplay() {
    static Display display;
    return display;
}

// The order matters: the general settings fix the geometry that the text layer's height is taken
// from, and the layer and screen exist before the picture and colours are applied.
Config startFromConfig(const ConfigFile& config, DeviceInput& input) {
    resetProgramState(input);
    const Config settings = readConfig(config);
    applyGeneralSettings(settings, sessions(), fuzzDisplay());
    makeTextLayer(settings);
    // The surface is shared by all runs, so the last one's pixels are blanked first.
    SDL_FillRect(fuzzDisplay().surfaces.screenSurface, nullptr, 0);
    loadBackgroundPicture(settings, fuzzDisplay());
    applyColourSettings(settings, sessions(), fuzzDisplay());
    // The keyboard steps in start-up's order; without "count" neither the map nor the sections are read.
    bool keyboardBuilt =
        settings.vkeyboard && loadKeyboardLayoutFirstStage(input.onScreen, config, settings, fuzzDisplay());
    // The map is built with the keyboard disabled or with its first stage done, but not when an
    // enabled keyboard failed that stage.
    if (!settings.vkeyboard || keyboardBuilt) buildShiftMap(input.shiftMap, config);
    if (keyboardBuilt) loadKeyboardLayoutSecondStage(input.onScreen, config, fuzzDisplay());
    // What an earlier run left undrawn is not this run's.
    flushDisplay(fuzzDisplay());
    return settings;
}

Sessions& sessions() {
    // Allocated and never deleted, so it is still there when other static objects are destroyed at
    // exit.
    static Sessions& all = *new Sessions;
    return all;
}

// Looks up the shown session at each call, so a reference kept over a switch of sessions would
// name the earlier one's queue.
ShellQueue& shownQueue() { return sessions().shown().queue; }

// Each check overwrites fault, so with several broken only the last is reported. A terminal must
// be drawn already, as drawnTerminal's result is dereferenced.
void checkTerminalInvariants(const DeviceInput& input) {
    const Terminal& t = *drawnTerminal(fuzzDisplay());
    const char* fault = nullptr;
    // Positions count cells row by row: 23 rows of 53 columns allow 0 to 1218.
    if (t.cursorPos() < 0 || t.cursorPos() >= fuzzDisplay().geometry.rows * fuzzDisplay().geometry.columns) fault = "the cursor outside the screen";
    if (fuzzDisplay().cursorBar.shownAt < -1 || fuzzDisplay().cursorBar.shownAt >= fuzzDisplay().geometry.rows * fuzzDisplay().geometry.columns) fault = "cursorShownAt outside the screen";
    // The shown session's interpreter; a screen of no session has none to check.
    const Interpreter* interpreter =
        sessions().shown().terminal.get() == &t ? sessions().shown().interpreter.get() : nullptr;
    if (const auto* basic = dynamic_cast<const BasicInterpreter*>(interpreter)) {
        if (!basic->inEscape && basic->escState != EscStart) fault = "a closed sequence left the escape state set";
    }
    if (const auto* console = dynamic_cast<const ConsoleInterpreter*>(interpreter)) {
        const ConsoleState& state = console->state;
        // The bottom row is inclusive and must lie below the top one, so a region has at least two
        // rows.
        if (state.regionTop < 0 || state.regionTop >= state.regionBottom || state.regionBottom >= fuzzDisplay().geometry.rows)
            fault = "the console's scrolling region left the screen";
        // With 53 columns a wrap may be pending at positions 52, 105 and so on.
        if (state.pendingWrap && t.cursorPos() % fuzzDisplay().geometry.columns != fuzzDisplay().geometry.columns - 1) fault = "a pending wrap off the last column";
    }
    const VirtualKeyboard* keyboard = input.onScreen.keyboard.get();
    if (keyboard && (keyboard->current < 0 || keyboard->current >= VirtualKeyboard::slotCount))
        fault = "keyboard->current outside the slots";
    if (fault) {
        fprintf(stderr, "invariant broken: %s (cursor %d, cursorShownAt %d, rows %d, columns %d)\n", fault,
                t.cursorPos(), fuzzDisplay().cursorBar.shownAt, fuzzDisplay().geometry.rows, fuzzDisplay().geometry.columns);
        // Aborting makes the fuzzer stop and keep the input that led here.
        abort();
    }
}
