// The event pump with its key repeat, and the tables that turn each event into an action.
#include "input/event_dispatch.h"

#include "config/config.h"
#include "display/display.h"
#include "display/window_scale.h"
#include "input/char_translation.h"
#include "input/clipboard.h"
#include "input/console_keys.h"
#include "input/copy_mode.h"
#include "input/device_input.h"
#include "input/exit_question.h"
#include "input/history_keys.h"
#include "input/launcher.h"
#include "input/modifiers.h"
#include "input/session_keys.h"
#include "input/stick.h"
#include "input/suggestions.h"
#include "input/touch_select.h"
#include "input/zoom_keys.h"
#include "sessions/sessions.h"
#include "terminal/utf8_encoder.h"
#include "vkeyboard/touch_map.h"
#include "vkeyboard/virtual_keyboard.h"

namespace {

bool isInputEvent(Uint8 type) {
    switch (type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_QUIT: return true;
        default: return false;
    }
}


bool hasAsciiUnicode(const SDL_keysym& keysym) { return keysym.unicode >= 1 && keysym.unicode <= 127; }

bool isKeypadKey(int sym) { return sym >= SDLK_KP0 && sym <= SDLK_KP_EQUALS; }

// A key's character: its Unicode value when that is ASCII, else its key symbol when the symbol is a byte
// that is no control (printable ASCII, 128 to 255), else none (-1).
int keyCharacter(const SDL_keysym& keysym) {
    if (hasAsciiUnicode(keysym)) return keysym.unicode;
    const int sym = keysym.sym;
    return sym >= 32 && sym <= 255 && sym != 127 ? sym : -1;
}

// A key without an action of its own: an editing or function key sends the console's sequence, any other
// key its character through the latches; a key with neither sends nothing.
void typeKey(DeviceInput& input, const SDL_keysym& keysym, const Config& config) {
    if (const char* sequence = editingKeySequence(keysym.sym)) {
        input.sessions->shown().queue.type(sequence);
        return;
    }
    // The console's shell reads UTF-8 (its LANG says so): a character beyond ASCII goes as it is, past the
    // latches, which know only ASCII letters.
    if (config.consoleEmulation && keysym.unicode >= 128) {
        char bytes[4];
        input.sessions->shown().queue.type(std::string(bytes, encodeUtf8(keysym.unicode, bytes)));
        endTappedLatches(input, config);
        return;
    }
    const int ch = keyCharacter(keysym);
    if (ch >= 0) typeChar(input, static_cast<unsigned char>(ch), config);
}

void keyDown(DeviceInput& input, const SDL_keysym& keysym, const Config& config, Display& display);

// With Num Lock off SDL gives the keypad no character: each key acts as the key it stands in for, the
// centre key, which has none, sends the console's sequence of its own.
void keypadKeyDown(DeviceInput& input, int sym, const Config& config, Display& display) {
    if (sym == SDLK_KP5) {
        input.sessions->shown().queue.type(keypadCentreSequence);
        return;
    }
    SDL_keysym standIn{};
    standIn.sym = static_cast<SDLKey>(keypadStandIn(sym));
    keyDown(input, standIn, config, display);
}

// Asked for once: a held key or button does not paste again and again.
void pasteOnce(DeviceInput& input) {
    input.repeat.event.type = 0;
    askToPaste(input.clipboard);
}

// Shift+Ctrl with a letter, Ctrl being Left Ctrl (the right one is fn), whatever usbkeyboard says.
bool isClipboardKey(const SDL_keysym& keysym, SDLKey letter, const Config& config) {
    return config.copyPaste && keysym.sym == letter && (keysym.mod & KMOD_SHIFT) && (keysym.mod & KMOD_LCTRL);
}

// Shift+Ctrl+C copies the selection shown, as other terminals' copy key does, instead of sending ^C.
void copyShownSelection(DeviceInput& input, Display& display) {
    input.repeat.event.type = 0;
    if (const Selection* shown = shownSelection(display)) {
        const Selection copied = *shown;
        copySelection(input.clipboard, input.sessions->shownTerminal(), copied, display);
    }
}

void keyDown(DeviceInput& input, const SDL_keysym& keysym, const Config& config, Display& display) {
    // Copy mode sends nothing to the shell.
    if (copyModeOn(input.copyMode)) return;
    if (isClipboardKey(keysym, SDLK_v, config)) {
        pasteOnce(input);
        return;
    }
    if (isClipboardKey(keysym, SDLK_c, config)) {
        copyShownSelection(input, display);
        return;
    }
    if (historyKeyDown(keysym, config, input.sessions->shownTerminal()) || sessionKeyDown(input, keysym, config) ||
        zoomKeyDown(input, keysym, config))
        return;
    // Right Ctrl is fn: with Space it takes the marked candidate.
    if (keysym.sym == SDLK_SPACE && input.latches.fnHeld && takeSuggestion(input, -1, config, display)) return;
    if (isKeypadKey(keysym.sym) && !hasAsciiUnicode(keysym)) {
        keypadKeyDown(input, keysym.sym, config, display);
        return;
    }
    switch (keysym.sym) {
        case SDLK_BACKSPACE: input.sessions->shown().queue.type('\177'); break;
        case SDLK_TAB: input.sessions->shown().queue.type('\t'); break;
        case SDLK_RETURN: input.sessions->shown().queue.type('\r'); break;
        case SDLK_ESCAPE: input.sessions->shown().queue.type('\033'); break;
        // Arrow keys send cursor keys unless fn is held; then they move the on-screen selection.
        case SDLK_UP: handleDirection(input, 11, !input.latches.fnHeld, config); break;
        case SDLK_DOWN: handleDirection(input, 12, !input.latches.fnHeld, config); break;
        case SDLK_RIGHT: handleDirection(input, 14, !input.latches.fnHeld, config); break;
        case SDLK_LEFT: handleDirection(input, 13, !input.latches.fnHeld, config); break;
        case SDLK_INSERT: pressSelectedKey(input, config); break;
        case SDLK_CAPSLOCK: toggleCapsLock(input, config); break;
        case SDLK_RSHIFT:
        case SDLK_LSHIFT: latchShift(input, config); break;
        case SDLK_RCTRL: input.latches.fnHeld = true; break;  // Right Ctrl is the keyboard's fn, not a ctrl key
        case SDLK_LCTRL: latchCtrl(input, config); break;
        // With the console emulation both Alt keys are its Meta while held.
        case SDLK_RALT:
        case SDLK_LALT: altSendsEscape(config) ? holdAlt(input, config) : toggleAlt(input, config); break;
        default: typeKey(input, keysym, config); break;
    }
}

void keyUp(DeviceInput& input, const SDL_keysym& keysym, const Config& config) {
    input.repeat.event.type = 0;  // a release ends the repeat
    switch (keysym.sym) {
        case SDLK_CAPSLOCK:
        case SDLK_RSHIFT:
        case SDLK_LSHIFT: releaseShift(input, config); break;
        case SDLK_RCTRL: input.latches.fnHeld = false; break;
        case SDLK_LCTRL: releaseCtrl(input, config); break;
        case SDLK_RALT:
            if (altSendsEscape(config)) releaseAlt(input, config);  // else Right Alt latches: its release does nothing
            break;
        case SDLK_LALT: releaseAlt(input, config); break;
        default: break;
    }
}

// switch_keys swaps the face buttons 0 to 3 with the directions 11 to 14.
int switchedButton(int button) {
    switch (button) {
        case 0: return 13;
        case 1: return 12;
        case 2: return 14;
        case 3: return 11;
        case 11: return 3;
        case 12: return 1;
        case 13: return 0;
        case 14: return 2;
        default: return button;
    }
}

bool keyboardShown(const DeviceInput& input, const Config& config) {
    return config.vkeyboard && input.onScreen.keyboard;
}

// An exit that may ask first: a held button asks once, its repeat answering nothing.
bool askedToExit(DeviceInput& input, ExitWay way, const Config& config, Display& display) {
    if (input.exitQuestion.confirm(way, SDL_GetTicks(), input.sessions->openCount(), input.copyMode, config, display))
        return true;
    input.repeat.event.type = 0;
    return false;
}

void buttonDown(DeviceInput& input, int button, const Config& config, Display& display) {
    if (config.switchKeys) button = switchedButton(button);
    if (copyModeOn(input.copyMode) && copyModeButtonDown(input, button, display)) return;
    switch (button) {
        case 0:
            if (config.copyPaste && input.latches.fnHeld) {
                input.repeat.event.type = 0;
                enterCopyMode(input.copyMode, input.sessions->shownTerminal(), display);
            } else {
                pressSelectedKey(input, config);
            }
            break;
        case 1:
            // A held fn+1 switches once.
            if (zoomButtonDown(input, config, display))
                input.repeat.event.type = 0;
            else
                input.sessions->shown().queue.type('\177');
            break;
        case 2:
            if (config.copyPaste && input.latches.fnHeld)
                pasteOnce(input);
            else
                input.sessions->shown().queue.type('\r');
            break;
        case 3:
            if (!input.latches.fnHeld || !takeSuggestion(input, -1, config, display))
                input.sessions->shown().queue.type(' ');
            break;
        case 4:
            if (input.latches.fnHeld) {
                if (askedToExit(input, ExitWay::launcher, config, display)) returnToLauncher(*input.sessions, display);
            } else if (keyboardShown(input, config)) {
                input.onScreen.keyboard->previousSection();
            }
            break;
        case 5:
            if (input.latches.fnHeld)
                toggleCapsLock(input, config);
            else if (keyboardShown(input, config))
                input.onScreen.keyboard->nextSection();
            break;
        case 6: historyButtonDown(input, button, config); break;
        // While candidates show the view is live, which is all fn+7 would do: it marks the next one.
        case 7:
            if (!input.latches.fnHeld || !markNextSuggestion(input, config, display))
                historyButtonDown(input, button, config);
            break;
        case 8: input.latches.fnHeld = true; break;
        case 9:
            if (askedToExit(input, ExitWay::quit, config, display)) quitProgram();
            break;
        case 10: sessionButtonDown(input, config); break;
        // Joystick directions move the on-screen selection unless fn is held; then they send cursor keys.
        case 11:
        case 12:
        case 13:
        case 14: handleDirection(input, button, input.latches.fnHeld, config); break;
        default: break;
    }
}

// With touchtype, a tap on a key types it as button 0 would, and a tap on SHF, CTR or ALT switches that
// latch. Taken from the event, not the per-tick touch poll, so a tap between two ticks still counts; the
// repeat is ended so that holding acts once.
void tap(DeviceInput& input, const SDL_MouseButtonEvent& press, const Config& config) {
    if (!config.touchTyping || press.button != SDL_BUTTON_LEFT || copyModeOn(input.copyMode)) return;
    input.repeat.event.type = 0;
    if (!keyboardShown(input, config)) return;
    const int modifierRow = modifierRowAt(press.x, press.y);
    if (modifierRow >= 0)
        tapLatch(input, latchOfRow(modifierRow), config);
    else if (handleTouch(input.onScreen, press.x, press.y, config))
        pressSelectedKey(input, config);
}

// The wheel moves the history view; with copypaste the middle button pastes and the left one may tap
// the selection.
void mouseButtonDown(DeviceInput& input, const SDL_MouseButtonEvent& press, const Config& config,
                     Display& display) {
    if (historyWheel(press.button, config, input.sessions->shownTerminal())) {
        input.repeat.event.type = 0;
        return;
    }
    if (press.button == SDL_BUTTON_LEFT && !copyModeOn(input.copyMode) &&
        tapSuggestion(input, press.x, press.y, config, display))
        return;
    if (config.copyPaste && press.button == SDL_BUTTON_MIDDLE) {
        if (!copyModeOn(input.copyMode)) pasteOnce(input);
        return;
    }
    if (config.copyPaste && press.button == SDL_BUTTON_LEFT) touchPressed(input, press.x, press.y, display);
    tap(input, press, config);
}

// Any press but fn and the exits' own takes their question back; the exits answer or ask anew themselves.
void withdrawExitQuestionUnlessExit(DeviceInput& input, const SDL_Event& event, const Config& config,
                                    Display& display) {
    switch (event.type) {
        case SDL_JOYBUTTONDOWN: {
            const int button = config.switchKeys ? switchedButton(event.jbutton.button) : event.jbutton.button;
            if (button == 8 || button == 9 || (button == 4 && input.latches.fnHeld)) return;
            break;
        }
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_RCTRL) return;
            break;
        case SDL_MOUSEBUTTONDOWN: break;
        default: return;
    }
    input.exitQuestion.withdraw(input.copyMode, display);
}

void dispatchToAction(DeviceInput& input, SDL_Event& event, const Config& config, Display& display) {
    withdrawExitQuestionUnlessExit(input, event, config, display);
    switch (event.type) {
        case SDL_KEYDOWN: keyDown(input, event.key.keysym, config, display); break;
        case SDL_KEYUP: keyUp(input, event.key.keysym, config); break;
        case SDL_JOYBUTTONDOWN: buttonDown(input, event.jbutton.button, config, display); break;
        case SDL_JOYBUTTONUP:
            if (event.jbutton.button == 8) input.latches.fnHeld = false;
            break;
        case SDL_MOUSEBUTTONDOWN: mouseButtonDown(input, event.button, config, display); break;
        case SDL_MOUSEBUTTONUP:
            if (config.copyPaste && event.button.button == SDL_BUTTON_LEFT)
                touchReleased(input, event.button.x, event.button.y, display);
            break;
        case SDL_QUIT: quitProgram();
        default: break;
    }
}

// With the console emulation whatever a key sends while Alt is on, its sequences included, follows an ESC;
// a tapped Alt ends with the first key that sent something.
void prefixMeta(DeviceInput& input, std::size_t queued, const Config& config) {
    input.sessions->shown().queue.insertTyped(queued, '\033');
    if (input.latches.altTapped) releaseAlt(input, config);
}

}  // namespace

void dispatchEvent(DeviceInput& input, SDL_Event& event, const Config& config, Display& display) {
    const ShellQueue& queue = input.sessions->shown().queue;
    const std::size_t queued = queue.size();
    const bool meta = input.latches.altActive && altSendsEscape(config);
    dispatchToAction(input, event, config, display);
    if (queue.size() == queued) return;
    if (meta) prefixMeta(input, queued, config);
    noteTyped(input, queued, config);
    // Whatever goes to the shell is typed looking at the live screen, and ends a selection shown.
    if (Terminal* shown = input.sessions->shownTerminal()) shown->moveViewToLive();
    hideSelection(display);
}

namespace {

// A pointer's position in a scaled window as the screen pixel under it, as every touch is taken.
void toScreenPixels(SDL_Event& event, const Surfaces& surfaces) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            event.button.x = static_cast<Uint16>(screenCoordinate(surfaces, event.button.x));
            event.button.y = static_cast<Uint16>(screenCoordinate(surfaces, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            event.motion.x = static_cast<Uint16>(screenCoordinate(surfaces, event.motion.x));
            event.motion.y = static_cast<Uint16>(screenCoordinate(surfaces, event.motion.y));
            break;
        default: break;
    }
}

}  // namespace

bool takeEvents(DeviceInput& input, const Config& config, Display& display) {
    bool inputTaken = false;
    for (;;) {
        // The stick is sampled before every take, so its events are taken in the same tick.
        pollStick(input.stickMask);
        SDL_Event event;
        if (!SDL_PollEvent(&event)) break;
        toScreenPixels(event, display.surfaces);
        input.repeat.event = event;
        input.repeat.countdown = 3;
        inputTaken = inputTaken || isInputEvent(event.type);
        dispatchEvent(input, event, config, display);
    }
    return inputTaken;
}

void processEvents(DeviceInput& input, const Config& config, Display& display) {
    takeEvents(input, config, display);
    input.exitQuestion.expire(SDL_GetTicks(), input.copyMode, display);
    if (--input.repeat.countdown == 0) {
        input.repeat.countdown = 1;
        dispatchEvent(input, input.repeat.event, config, display);
    }
}
