// Fuzzes the event dispatcher: key, joystick-button and axis events, straight or through SDL's queue
// and the key repeat, with touches in between, against a loaded layout. The events that end the
// process (quit, button 9, button 4 while fn is held) are left out.
#include <SDL.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <sstream>
#include <string>

#include "config/config_file.h"
#include "config/config.h"
#include "fuzz_support.h"
#include "input/device_input.h"
#include "input/event_dispatch.h"
#include "input/shift_map.h"
#include "input/stick.h"
#include "vkeyboard/key_section.h"
#include "vkeyboard/touch_map.h"
#include "vkeyboard/virtual_keyboard.h"

namespace {
// The settings of the run, as its configuration gives them.
Config settings;
// The input of the runs: the layout is built into it once.
DeviceInput input{sessions()};
// The built keyboard while a run's state hides it.
OnScreenKeys hidden;
// The shift map the layout's configuration gives.
ShiftMap builtShiftMap;
}  // namespace

// Used only when the shipped configuration has no keyboard layout.
static const char* const fallbackLayout =
    "[SECTIONS]\ncount=5\nsection=one\nsection=two\n"
    "[one]\nsectionid=2\nrows=2\ncols=2\nbutton=a\nbutton=b\nbutton=c\n"
    "[two]\nsectionid=4\nrows=1\ncols=3\nbutton=d\n"
    "[a]\nrow=21\ncol=11\nsectionrow=0\nsectioncol=0\nbgcolor=65535\nfgcolor=0\n"
    "value=a\nlabel=a\nshiftvalue=A\nshiftlabel=A\nctrlvalue=#1#\nctrllabel=a\n"
    "[b]\nrow=21\ncol=12\nsectionrow=0\nsectioncol=1\nbgcolor=65535\nfgcolor=0\n"
    "value=#27#[A\nlabel=^\nshiftvalue=##\nshiftlabel=#\nctrlvalue=\nctrllabel=\n"
    "[c]\nrow=22\ncol=11\nsectionrow=1\nsectioncol=0\nbgcolor=0\nfgcolor=2016\n"
    "value=ls -l#13#\nlabel=ls\nshiftvalue=LS\nshiftlabel=LS\nctrlvalue=#3#\nctrllabel=^C\n"
    "[d]\nrow=23\ncol=33\nsectionrow=2\nsectioncol=0\nbgcolor=0\nfgcolor=65535\n"
    "value=d\nlabel=d\nshiftvalue=D\nshiftlabel=D\nctrlvalue=#4#\nctrllabel=d\n"
    "[USBKEYBOARD]\nkey=1\nkey=a\n[1]\nshiftvalue=!\n[a]\nshiftvalue=@\n";

// The layout is built once; the states without a keyboard are reached by hiding it, as start-up
// leaves them: vkeyboard=false keeps the shift map, a missing "count" leaves it empty too.
enum class KeyboardState { Built, Disabled, NoCount };

static void enterState(KeyboardState state) {
    if (hidden.keyboard) {
        input.onScreen = std::move(hidden);
        hidden = OnScreenKeys{};
    }
    resetInputState(input);
    bool built = state == KeyboardState::Built;
    settings.vkeyboard = state != KeyboardState::Disabled;
    if (!built) {
        hidden = std::move(input.onScreen);
        input.onScreen = OnScreenKeys{};
    }
    input.shiftMap = state == KeyboardState::NoCount ? ShiftMap() : builtShiftMap;
    if (!built) return;
    // The selection as loading leaves it: section 2 current with (0, 0) selected, no other selection.
    VirtualKeyboard* keyboard = input.onScreen.keyboard.get();
    for (KeySection* section : keyboard->sections) {
        if (section) section->selectedRow = section->selectedCol = -1;
    }
    keyboard->current = 0;
    keyboard->activateSection(2);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::ifstream shipped(ZARNAK_SOURCE_DIR "/zarnak.ini", std::ios::binary);
    std::stringstream text;
    text << shipped.rdbuf();
    ConfigFile config;
    config.parse(text.str());
    if (!config.getValue("SECTIONS", "count")) {
        config = ConfigFile();
        config.parse(fallbackLayout);
    }
    prepareFuzzEnvironment();
    settings = startFromConfig(config, input);
    settings.vkeyboard = true;
    if (!input.onScreen.keyboard) abort();
    builtShiftMap = input.shiftMap;
    return 0;
}

// A record with every byte cleared: "{}" on a union need not clear the members after the first.
static SDL_Event clearedEvent() {
    SDL_Event event;
    memset(&event, 0, sizeof event);
    return event;
}

static SDL_Event keyEvent(Uint8 type, FuzzedDataProvider& provider) {
    SDL_Event event = clearedEvent();
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = static_cast<SDLKey>(provider.ConsumeIntegralInRange<int>(0, SDLK_LAST - 1));
    event.key.keysym.unicode = provider.ConsumeIntegral<Uint16>();
    return event;
}

static SDL_Event buttonEvent(Uint8 type, Uint8 button) {
    SDL_Event event = clearedEvent();
    event.jbutton.type = type;
    event.jbutton.button = button;
    event.jbutton.state = type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

// An event for SDL's queue; it becomes the repeated event, so it must never end the process.
static SDL_Event queuedEvent(FuzzedDataProvider& provider) {
    SDL_Event event = clearedEvent();
    switch (provider.ConsumeIntegralInRange<int>(0, 6)) {
        case 0: return keyEvent(SDL_KEYDOWN, provider);
        case 1: return keyEvent(SDL_KEYUP, provider);
        case 2: {
            Uint8 button = provider.ConsumeIntegral<Uint8>();
            if (button == 4 || button == 9) button = 5;
            return buttonEvent(SDL_JOYBUTTONDOWN, button);
        }
        case 3: return buttonEvent(SDL_JOYBUTTONUP, provider.ConsumeIntegral<Uint8>());
        case 4:
            event.jaxis.type = SDL_JOYAXISMOTION;
            event.jaxis.axis = provider.ConsumeIntegralInRange<Uint8>(0, 1);
            event.jaxis.value = provider.ConsumeIntegral<Sint16>();
            return event;
        case 5:
            event.button.type = provider.ConsumeBool() ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = provider.ConsumeIntegralInRange<Uint16>(0, 319);
            event.button.y = provider.ConsumeIntegralInRange<Uint16>(0, 239);
            return event;
        default:
            // Any other type SDL knows, but quit; a window-manager event needs a message SDL copies.
            event.type = provider.ConsumeIntegralInRange<Uint8>(SDL_ACTIVEEVENT, SDL_NUMEVENTS - 1);
            if (event.type == SDL_QUIT || event.type == SDL_SYSWMEVENT) event.type = SDL_ACTIVEEVENT;
            return event;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    // Setup: which keyboard exists, and the three input settings.
    switch (provider.ConsumeIntegralInRange<int>(0, 3)) {
        case 0: enterState(KeyboardState::Disabled); break;
        case 1: enterState(KeyboardState::NoCount); break;
        default: enterState(KeyboardState::Built); break;
    }
    settings.switchKeys = provider.ConsumeBool();
    settings.usbKeyboardAuto = provider.ConsumeBool();
    settings.touchTyping = provider.ConsumeBool();

    while (provider.remaining_bytes() > 0) {
        switch (provider.ConsumeIntegralInRange<int>(0, 7)) {
            case 0: {
                SDL_Event event = keyEvent(SDL_KEYDOWN, provider);
                dispatchEvent(input, event, settings, fuzzDisplay());
                break;
            }
            case 1: {
                SDL_Event event = keyEvent(SDL_KEYUP, provider);
                dispatchEvent(input, event, settings, fuzzDisplay());
                break;
            }
            case 2: {
                Uint8 button = provider.ConsumeIntegral<Uint8>();
                if (button == 9 || (button == 4 && input.latches.fnHeld)) break;
                SDL_Event event = buttonEvent(SDL_JOYBUTTONDOWN, button);
                dispatchEvent(input, event, settings, fuzzDisplay());
                break;
            }
            case 3: {
                SDL_Event event = buttonEvent(SDL_JOYBUTTONUP, provider.ConsumeIntegral<Uint8>());
                dispatchEvent(input, event, settings, fuzzDisplay());
                break;
            }
            case 4: {
                // A burst of queued events taken in one tick.
                int burst = provider.ConsumeIntegralInRange<int>(1, 8);
                for (int i = 0; i < burst; ++i) {
                    SDL_Event event = queuedEvent(provider);
                    SDL_PushEvent(&event);
                }
                processEvents(input, settings, fuzzDisplay());
                break;
            }
            case 5:
                // A tick without events: the key repeat.
                processEvents(input, settings, fuzzDisplay());
                break;
            case 6:
                handleTouch(input.onScreen, provider.ConsumeIntegralInRange<int>(0, 319),
                            provider.ConsumeIntegralInRange<int>(0, 239), settings);
                break;
            default:
                // Stick moves as the stick reports them.
                pushButtonEvent(provider.ConsumeIntegralInRange<Uint8>(11, 18), provider.ConsumeBool());
                processEvents(input, settings, fuzzDisplay());
                break;
        }
        checkTerminalInvariants(input);
    }
    return 0;
}
