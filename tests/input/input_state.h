// Input test helpers: the input state as at start, SDL's event queue, built events, keys read back.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "config/config.h"
#include "input/device_input.h"

// The queue and the cursor keys' mode as at start, input made afresh (latches, repeat, stick, shift map,
// the exits' question taken back, no on-screen keyboard, no count of running shells), SDL's queue empty;
// returns settings as the input tests start from them: vkeyboard off, usbkeyboard not auto, switch_keys,
// touchtype and the console emulation off.
Config resetInputState(DeviceInput& input, Config settings = Config{});
// Start-up's settings and keyboard steps for this configuration text, on a fresh terminal and input, the
// settings left in settings; false when the layout's first stage built no keyboard.
bool startWithKeyboard(DeviceInput& input, const std::string& text, Config& settings);
// SDL's event queue on the dummy video driver; SDL 1.2 runs its queue with the video subsystem.
void startEventQueue();
void drainEventQueue();

class KeyButton;
// Labels start with a space, so a key's first cell is solid foreColour when highlighted, solid
// backColour when plain.
bool isHighlighted(const KeyButton* key);
bool isPlain(const KeyButton* key);

SDL_Event keyDownEvent(int sym, uint16_t unicode = 0);
SDL_Event keyUpEvent(int sym);
SDL_Event buttonEvent(uint8_t button, bool down);

struct ButtonEvent {
    bool down;
    int button;
    bool operator==(const ButtonEvent& other) const { return down == other.down && button == other.button; }
};
// Takes every event from SDL's queue; each must be a joystick button event with the matching state.
std::vector<ButtonEvent> takeButtonEvents();
