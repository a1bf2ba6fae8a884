// Input test helpers: reset, SDL's queue and event builders.
#include "input_state.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "app/apply_settings.h"
#include "config/config.h"
#include "config/config_file.h"
#include "display/renderer.h"
#include "input/exit_question.h"
#include "sessions/sessions.h"
#include "support/test_env.h"
#include "input/shift_map.h"
#include "vkeyboard/key_button.h"
#include "vkeyboard/layout_loader.h"

// Puts SDL, the device input and the shown session into a known state for a test, builds the
// events a test feeds in, and reads back queued events and drawn keys. The video subsystem is
// started once per process, since SDL's queue depends on it, and later calls find it running. A
// reset empties that queue and the shown session's typed bytes before it replaces the input
// object, so whatever a test sets on that object must come after the reset.
void startEventQueue() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return;
    // The last argument 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
}

void drainEventQueue() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
}

// Works on a copy of config: the switched-off settings reach the caller only through the returned
// value.
Config resetInputState(DeviceInput& input, Config config) {
    startEventQueue();
    drainEventQueue();
    shownQueue().clear();
    // A question a test left asked takes its mark back before its object goes.
    input.exitQuestion.withdraw(input.copyMode, testDisplay());
    input = DeviceInput{sessions()};
    config.vkeyboard = false;
    config.usbKeyboardAuto = false;
    config.switchKeys = false;
    config.touchTyping = false;
    config.consoleEmulation = false;
    // A screen of its own for the shown session, for the modes the keys read.
    Session& shown = sessions().shown();
    // The display lets go of the old terminal before the session's screen is made anew, then gets
    // the new one.
    drawTerminal(testDisplay(), nullptr);
    makeScreenOf(shown, config, Geometry{53, 20});
    drawTerminal(testDisplay(), shown.terminal.get());
    return config;
}

SDL_Event keyDownEvent(int sym, uint16_t unicode) {
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = static_cast<SDLKey>(sym);
    event.key.keysym.unicode = unicode;
    return event;
}

SDL_Event keyUpEvent(int sym) {
    SDL_Event event = keyDownEvent(sym);
    event.key.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    return event;
}

// The zeroed event leaves which at 0, the joystick that takeButtonEvents expects.
SDL_Event buttonEvent(uint8_t button, bool down) {
    SDL_Event event{};
    event.jbutton.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.button = button;
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

// Empties the queue; an event of another type fails the test but is still recorded, as a release.
std::vector<ButtonEvent> takeButtonEvents() {
    std::vector<ButtonEvent> taken;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        bool down = event.type == SDL_JOYBUTTONDOWN;
        EXPECT_TRUE(down || event.type == SDL_JOYBUTTONUP) << "event type " << int(event.type);
        EXPECT_EQ(event.jbutton.which, 0);
        EXPECT_EQ(event.jbutton.state, down ? SDL_PRESSED : SDL_RELEASED);
        taken.push_back({down, event.jbutton.button});
    }
    return taken;
}

// Cells are 6 by 10 pixels: column 3, row 2 is checked from x 18, y 20.
bool isHighlighted(const KeyButton* key) {
    return screenAreaIs(key->textColumn * 6, key->textRow * 10, 6, 10, static_cast<uint16_t>(key->foreColour));
}

bool isPlain(const KeyButton* key) {
    return screenAreaIs(key->textColumn * 6, key->textRow * 10, 6, 10, static_cast<uint16_t>(key->backColour));
}

bool startWithKeyboard(DeviceInput& input, const std::string& text, Config& settings) {
    input.onScreen.release();
    settings = setUpTerminal(text);
    // The returned config is dropped, so settings keep what text gave them. The shift map and
    // keyboard are loaded afterwards because this replaces input.
    resetInputState(input);
    const ConfigFile config = configFrom(text);
    applyGeneralSettings(settings, sessions(), testDisplay());
    if (!loadKeyboardLayoutFirstStage(input.onScreen, config, settings, testDisplay())) return false;
    buildShiftMap(input.shiftMap, config);
    loadKeyboardLayoutSecondStage(input.onScreen, config, testDisplay());
    return true;
}
