// Fuzzes the configuration reader with a whole file, and everything start-up derives from it: the
// settings, the picture, the colours, the shift map and the on-screen keyboard (no shell is started).
#include "config/config.h"
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "config/config_file.h"
#include "display/damage.h"
#include "sessions/shell_output.h"
#include "basic/output_interpreter.h"
#include "display/renderer.h"
#include "fuzz_support.h"
#include "input/device_input.h"
#include "vkeyboard/key_section.h"
#include "vkeyboard/touch_map.h"
#include "vkeyboard/virtual_keyboard.h"
#include "support/test_env.h"

namespace {
// The settings of the run, as its configuration gives them.
Config settings;
// The input state start-up builds from them, the keyboard in it.
DeviceInput input{sessions()};
}  // namespace

static std::string configFileName;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepareFuzzEnvironment();
    configFileName = "fuzz-" + std::to_string(getpid()) + ".ini";
    return 0;
}

// Pictures come from the working directory only: a fuzzed path must not reach devices or large files.
static bool namesLocalPicture(const ConfigFile& config) {
    auto picture = config.getValue("COLORS", "background");
    return !picture || picture->find('/') == std::string::npos;
}

// What the user can do with the keyboard the configuration built: every switch, move and touch.
static void tourKeyboard() {
    VirtualKeyboard* keyboard = input.onScreen.keyboard.get();
    if (!keyboard) return;
    for (int step = 0; step < 12; ++step) {
        keyboard->nextSection();
        if (KeySection* section = keyboard->currentSection()) {
            section->moveRight();
            section->moveDown();
            section->moveLeft();
            section->moveUp();
        }
        keyboard->selectedValue();
        keyboard->selectedShiftValue();
        keyboard->selectedCtrlValue();
    }
    for (int step = 0; step < 12; ++step) keyboard->previousSection();
    for (int y = 205; y < 240; y += 5)
        for (int x = 0; x < 320; x += 3) handleTouch(input.onScreen, x, y, settings);
    for (int index = 0; index < VirtualKeyboard::slotCount; ++index) keyboard->activateSection(index);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* file = fopen(configFileName.c_str(), "wb");
    if (!file) abort();
    if (size && fwrite(data, 1, size, file) != size) abort();
    fclose(file);

    ConfigFile config;
    if (!config.load(configFileName)) {
        fprintf(stderr, "a readable file of %zu bytes failed to load\n", size);
        abort();
    }
    if (!namesLocalPicture(config)) return -1;
    settings = startFromConfig(config, input);
    tourKeyboard();
    // The text area in this configuration's geometry, colours and picture.
    static const char text[] = "\033[2J\033[Hzarnak\r\n\033[41mred\033[0m\ttab\033[5;5H\177x\033[99999@\033[K";
    interpretShellOutput(sessions().shown(), text, sizeof text - 1);
    flushDisplay(fuzzDisplay());
    checkTerminalInvariants(input);
    return 0;
}
