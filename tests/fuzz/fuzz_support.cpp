// Shared set-up of the fuzz targets: a sandbox with pictures, and the program state start-up reaches.
#include "fuzz_support.h"

#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "app/config_file.h"
#include "app/settings.h"
#include "app/startup.h"
#include "display/cursor_bar.h"
#include "display/output_interpreter.h"
#include "display/screen_ops.h"
#include "display/surfaces.h"
#include "input/char_translation.h"
#include "input/event_dispatch.h"
#include "input/input_queue.h"
#include "input/modifiers.h"
#include "input/stick.h"
#include "vkeyboard/key_section.h"
#include "vkeyboard/layout_loader.h"
#include "vkeyboard/virtual_keyboard.h"

const char* const pictureNames[] = {
    "exact.bmp",      // the display's size
    "small.bmp",      // smaller than the display
    "large.bmp",      // larger in both directions
    "tall.bmp",       // narrower and taller
    "truncated.bmp",  // a valid header, half the pixels
    "broken.bmp",     // a BMP signature and garbage
    "empty.png",      // no bytes at all
    "folder",         // a directory
    "missing.bmp",    // not there
};
const std::size_t pictureNameCount = sizeof pictureNames / sizeof pictureNames[0];

static void writePicture(const char* name, int width, int height) {
    SDL_Surface* picture = SDL_CreateRGBSurface(0, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
    if (!picture) abort();
    // A gradient, so a misplaced blit shows up as wrong pixels rather than as the same colour.
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
        for (int x = 0; x < width; ++x) row[x] = static_cast<Uint16>(x * 31 + y * 2047);
    }
    if (SDL_SaveBMP(picture, name) != 0) abort();
    SDL_FreeSurface(picture);
}

void prepareFuzzEnvironment() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    char directory[] = "/tmp/zarnak-fuzz-XXXXXX";
    if (!mkdtemp(directory) || chdir(directory) != 0) abort();
    writePicture("exact.bmp", 320, 240);
    writePicture("small.bmp", 64, 48);
    writePicture("large.bmp", 640, 480);
    writePicture("tall.bmp", 100, 400);
    {
        std::ifstream whole("exact.bmp", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
        std::ofstream("truncated.bmp", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    std::ofstream("broken.bmp", std::ios::binary) << "BM\x36\x10\x0e\0\0\0\0\0\x36\0\0\0\x28\0\0\0\xff\xff\xff\x7f";
    std::ofstream("empty.png", std::ios::binary);
    mkdir("folder", 0700);
}

void releaseKeyboard() {
    if (keyboard) {
        keyboard->destroySections();
        delete keyboard;
        keyboard = nullptr;
    }
    shiftKey = ctrlKey = altKey = nullptr;
}

// The text layer as initVideo creates it, for the geometry the settings fixed.
static void makeTextLayer() {
    if (!screenSurface) initVideo();
    if (textLayer && textLayer->h == textAreaHeight) return;
    if (textLayer) SDL_FreeSurface(textLayer);
    textLayer = SDL_CreateRGBSurface(0, 320, textAreaHeight, 16, 0xF800, 0x07E0, 0x001F, 0);
    if (!textLayer) abort();
}

static void resetProgramState() {
    releaseKeyboard();
    if (backgroundSurface) SDL_FreeSurface(backgroundSurface);
    backgroundSurface = nullptr;
    backgroundPath.clear();
    defaultBgColor = bgColor = 0;
    defaultFgColor = fgColor = 65535;
    cursorColor = 2016;
    cursorPos = 0;
    cursorShownAt = -1;
    savedCursorPos = 0;
    inEscape = false;
    escState = EscStart;
    csiParam1 = csiParam2 = 0;
    reverseVideo = false;
    shiftMap.clear();
    inputQueue.clear();
    shiftActive = ctrlActive = altActive = capsLock = fnHeld = false;
    repeatEvent = SDL_Event{};
    repeatCountdown = 3;
    stickMask = 0;
    SDL_Event pending;
    while (screenSurface && SDL_PollEvent(&pending)) {
    }
}

void startFromConfig(const ConfigFile& config) {
    resetProgramState();
    applyGeneralSettings(config);
    makeTextLayer();
    SDL_FillRect(screenSurface, nullptr, 0);
    loadBackgroundPicture(config);
    applyColorSettings(config);
    // The keyboard steps in start-up's order; without "count" neither the map nor the sections are read.
    bool keyboardBuilt = vkeyboardEnabled && loadKeyboardLayoutFirstStage(config);
    if (!vkeyboardEnabled || keyboardBuilt) buildShiftMap(config);
    if (keyboardBuilt) loadKeyboardLayoutSecondStage(config);
}

void checkTerminalInvariants() {
    const char* fault = nullptr;
    if (cursorPos < 0 || cursorPos >= rows * columns) fault = "cursorPos outside the screen";
    if (cursorShownAt < -1 || cursorShownAt >= rows * columns) fault = "cursorShownAt outside the screen";
    if (!inEscape && escState != EscStart) fault = "a closed sequence left escState set";
    if (keyboard && (keyboard->current < 0 || keyboard->current >= VirtualKeyboard::slotCount))
        fault = "keyboard->current outside the slots";
    if (fault) {
        fprintf(stderr, "invariant broken: %s (cursorPos %d, cursorShownAt %d, rows %d, columns %d)\n", fault,
                cursorPos, cursorShownAt, rows, columns);
        abort();
    }
}
