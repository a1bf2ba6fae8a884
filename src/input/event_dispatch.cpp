// The event pump with its key repeat, and the tables that turn each event into an action.
#include "input/event_dispatch.h"

#include "config/config.h"
#include "display/renderer.h"
#include "input/char_translation.h"
#include "input/clipboard.h"
#include "input/copy_mode.h"
#include "input/console_keys.h"
#include "input/exit_question.h"
#include "input/history_keys.h"
#include "input/launcher.h"
#include "input/modifiers.h"
#include "input/session_keys.h"
#include "input/stick.h"
#include "input/touch_select.h"
#include "input/zoom_keys.h"
#include "sessions/sessions.h"
#include "terminal/utf8_encoder.h"
#include "vkeyboard/touch_map.h"
#include "vkeyboard/virtual_keyboard.h"

SDL_Event repeatEvent{};
int repeatCountdown = 3;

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

}  // namespace

bool takeEvents(Sessions& sessions, const Config& config) {
    bool inputTaken = false;
    for (;;) {
        // The stick is sampled before every take, so its events are taken in the same tick.
        pollStick();
        SDL_Event event;
        if (!SDL_PollEvent(&event)) break;
        repeatEvent = event;
        repeatCountdown = 3;
        inputTaken = inputTaken || isInputEvent(event.type);
        dispatchEvent(event, sessions, config);
    }
    return inputTaken;
}

void processEvents(Sessions& sessions, const Config& config) {
    takeEvents(sessions, config);
    exitQuestion().expire(SDL_GetTicks());
    if (--repeatCountdown == 0) {
        repeatCountdown = 1;
        dispatchEvent(repeatEvent, sessions, config);
    }
}

namespace {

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
void typeKey(const SDL_keysym& keysym, Sessions& sessions, const Config& config) {
    if (const char* sequence = editingKeySequence(keysym.sym)) {
        sessions.shown().queue.type(sequence);
        return;
    }
    // The console's shell reads UTF-8 (its LANG says so): a character beyond ASCII goes as it is, past the
    // latches, which know only ASCII letters.
    if (config.consoleEmulation && keysym.unicode >= 128) {
        char bytes[4];
        sessions.shown().queue.type(std::string(bytes, encodeUtf8(keysym.unicode, bytes)));
        endTappedLatches(config);
        return;
    }
    const int ch = keyCharacter(keysym);
    if (ch >= 0) typeChar(static_cast<unsigned char>(ch), sessions, config);
}

void keyDown(const SDL_keysym& keysym, Sessions& sessions, const Config& config);

// With Num Lock off SDL gives the keypad no character: each key acts as the key it stands in for, the
// centre key, which has none, sends the console's sequence of its own.
void keypadKeyDown(int sym, Sessions& sessions, const Config& config) {
    if (sym == SDLK_KP5) {
        sessions.shown().queue.type(keypadCentreSequence);
        return;
    }
    SDL_keysym standIn{};
    standIn.sym = static_cast<SDLKey>(keypadStandIn(sym));
    keyDown(standIn, sessions, config);
}

// Asked for once: a held key or button does not paste again and again.
void pasteOnce() {
    repeatEvent.type = 0;
    askToPaste();
}

// Shift+Ctrl with a letter, Ctrl being Left Ctrl (the right one is fn), whatever usbkeyboard says.
bool isClipboardKey(const SDL_keysym& keysym, SDLKey letter, const Config& config) {
    return config.copyPaste && keysym.sym == letter && (keysym.mod & KMOD_SHIFT) && (keysym.mod & KMOD_LCTRL);
}

// Shift+Ctrl+C copies the selection shown, as other terminals' copy key does, instead of sending ^C.
void copyShownSelection(Sessions& sessions) {
    repeatEvent.type = 0;
    if (const Selection* shown = shownSelection()) {
        const Selection copied = *shown;
        copySelection(sessions, copied);
    }
}

void keyDown(const SDL_keysym& keysym, Sessions& sessions, const Config& config) {
    // Copy mode sends nothing to the shell.
    if (copyModeOn()) return;
    if (isClipboardKey(keysym, SDLK_v, config)) {
        pasteOnce();
        return;
    }
    if (isClipboardKey(keysym, SDLK_c, config)) {
        copyShownSelection(sessions);
        return;
    }
    if (historyKeyDown(keysym, sessions, config) || sessionKeyDown(keysym) || zoomKeyDown(keysym, config)) return;
    if (isKeypadKey(keysym.sym) && !hasAsciiUnicode(keysym)) {
        keypadKeyDown(keysym.sym, sessions, config);
        return;
    }
    switch (keysym.sym) {
        case SDLK_BACKSPACE: sessions.shown().queue.type('\177'); break;
        case SDLK_TAB: sessions.shown().queue.type('\t'); break;
        case SDLK_RETURN: sessions.shown().queue.type('\r'); break;
        case SDLK_ESCAPE: sessions.shown().queue.type('\033'); break;
        // Arrow keys send cursor keys unless fn is held; then they move the on-screen selection.
        case SDLK_UP: handleDirection(11, !fnHeld, sessions, config); break;
        case SDLK_DOWN: handleDirection(12, !fnHeld, sessions, config); break;
        case SDLK_RIGHT: handleDirection(14, !fnHeld, sessions, config); break;
        case SDLK_LEFT: handleDirection(13, !fnHeld, sessions, config); break;
        case SDLK_INSERT: pressSelectedKey(sessions, config); break;
        case SDLK_CAPSLOCK: toggleCapsLock(config); break;
        case SDLK_RSHIFT:
        case SDLK_LSHIFT: latchShift(config); break;
        case SDLK_RCTRL: fnHeld = true; break;  // Right Ctrl is the keyboard's fn, not a ctrl key
        case SDLK_LCTRL: latchCtrl(config); break;
        // With the console emulation both Alt keys are its Meta while held.
        case SDLK_RALT:
        case SDLK_LALT: altSendsEscape(config) ? holdAlt(config) : toggleAlt(config); break;
        default: typeKey(keysym, sessions, config); break;
    }
}

void keyUp(const SDL_keysym& keysym, const Config& config) {
    repeatEvent.type = 0;  // a release ends the repeat
    switch (keysym.sym) {
        case SDLK_CAPSLOCK:
        case SDLK_RSHIFT:
        case SDLK_LSHIFT: releaseShift(config); break;
        case SDLK_RCTRL: fnHeld = false; break;
        case SDLK_LCTRL: releaseCtrl(config); break;
        case SDLK_RALT:
            if (altSendsEscape(config)) releaseAlt(config);  // else Right Alt latches: its release does nothing
            break;
        case SDLK_LALT: releaseAlt(config); break;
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

bool keyboardShown(const Config& config) { return config.vkeyboard && keyboard; }

// An exit that may ask first: a held button asks once, its repeat answering nothing.
bool askedToExit(ExitWay way, Sessions& sessions, const Config& config) {
    if (exitQuestion().confirm(way, SDL_GetTicks(), sessions.openCount(), config)) return true;
    repeatEvent.type = 0;
    return false;
}

void buttonDown(int button, Sessions& sessions, const Config& config) {
    if (config.switchKeys) button = switchedButton(button);
    if (copyModeOn() && copyModeButtonDown(button, sessions)) return;
    switch (button) {
        case 0:
            if (config.copyPaste && fnHeld) {
                repeatEvent.type = 0;
                enterCopyMode(sessions);
            } else {
                pressSelectedKey(sessions, config);
            }
            break;
        case 1:
            // A held fn+1 switches once.
            if (zoomButtonDown(config))
                repeatEvent.type = 0;
            else
                sessions.shown().queue.type('\177');
            break;
        case 2:
            if (config.copyPaste && fnHeld)
                pasteOnce();
            else
                sessions.shown().queue.type('\r');
            break;
        case 3: sessions.shown().queue.type(' '); break;
        case 4:
            if (fnHeld) {
                if (askedToExit(ExitWay::launcher, sessions, config)) returnToLauncher(sessions);
            } else if (keyboardShown(config)) {
                keyboard->previousSection();
            }
            break;
        case 5:
            if (fnHeld)
                toggleCapsLock(config);
            else if (keyboardShown(config))
                keyboard->nextSection();
            break;
        case 6:
        case 7: historyButtonDown(button, sessions, config); break;
        case 8: fnHeld = true; break;
        case 9:
            if (askedToExit(ExitWay::quit, sessions, config)) quitProgram();
            break;
        case 10: sessionButtonDown(); break;
        // Joystick directions move the on-screen selection unless fn is held; then they send cursor keys.
        case 11:
        case 12:
        case 13:
        case 14: handleDirection(button, fnHeld, sessions, config); break;
        default: break;
    }
}

// With touchtype, a tap on a key types it as button 0 would, and a tap on SHF, CTR or ALT switches that
// latch. Taken from the event, not the per-tick touch poll, so a tap between two ticks still counts; the
// repeat is ended so that holding acts once.
void tap(const SDL_MouseButtonEvent& press, Sessions& sessions, const Config& config) {
    if (!config.touchTyping || press.button != SDL_BUTTON_LEFT || copyModeOn()) return;
    repeatEvent.type = 0;
    if (!keyboardShown(config)) return;
    static constexpr Latch latchOfRow[] = {Latch::shift, Latch::ctrl, Latch::alt};
    const int modifierRow = modifierRowAt(press.x, press.y);
    if (modifierRow >= 0)
        tapLatch(latchOfRow[modifierRow], config);
    else if (handleTouch(press.x, press.y, config))
        pressSelectedKey(sessions, config);
}

// The wheel moves the history view; with copypaste the middle button pastes and the left one may tap
// the selection.
void mouseButtonDown(const SDL_MouseButtonEvent& press, Sessions& sessions, const Config& config) {
    if (historyWheel(press.button, sessions, config)) {
        repeatEvent.type = 0;
        return;
    }
    if (config.copyPaste && press.button == SDL_BUTTON_MIDDLE) {
        if (!copyModeOn()) pasteOnce();
        return;
    }
    if (config.copyPaste && press.button == SDL_BUTTON_LEFT) touchPressed(sessions, press.x, press.y);
    tap(press, sessions, config);
}

// Any press but fn and the exits' own takes their question back; the exits answer or ask anew themselves.
void withdrawExitQuestionUnlessExit(const SDL_Event& event, const Config& config) {
    switch (event.type) {
        case SDL_JOYBUTTONDOWN: {
            const int button = config.switchKeys ? switchedButton(event.jbutton.button) : event.jbutton.button;
            if (button == 8 || button == 9 || (button == 4 && fnHeld)) return;
            break;
        }
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_RCTRL) return;
            break;
        case SDL_MOUSEBUTTONDOWN: break;
        default: return;
    }
    exitQuestion().withdraw();
}

void dispatchToAction(SDL_Event& event, Sessions& sessions, const Config& config) {
    withdrawExitQuestionUnlessExit(event, config);
    switch (event.type) {
        case SDL_KEYDOWN: keyDown(event.key.keysym, sessions, config); break;
        case SDL_KEYUP: keyUp(event.key.keysym, config); break;
        case SDL_JOYBUTTONDOWN: buttonDown(event.jbutton.button, sessions, config); break;
        case SDL_JOYBUTTONUP:
            if (event.jbutton.button == 8) fnHeld = false;
            break;
        case SDL_MOUSEBUTTONDOWN: mouseButtonDown(event.button, sessions, config); break;
        case SDL_MOUSEBUTTONUP:
            if (config.copyPaste && event.button.button == SDL_BUTTON_LEFT) touchReleased(sessions, event.button.x, event.button.y);
            break;
        case SDL_QUIT: quitProgram();
        default: break;
    }
}

// With the console emulation whatever a key sends while Alt is on, its sequences included, follows an ESC;
// a tapped Alt ends with the first key that sent something.
void prefixMeta(ShellQueue& queue, std::size_t queued, const Config& config) {
    queue.insertTyped(queued, '\033');
    if (altTapped) releaseAlt(config);
}

}  // namespace

void dispatchEvent(SDL_Event& event, Sessions& sessions, const Config& config) {
    ShellQueue& queue = sessions.shown().queue;
    const std::size_t queued = queue.size();
    const bool meta = altActive && altSendsEscape(config);
    dispatchToAction(event, sessions, config);
    if (queue.size() == queued) return;
    if (meta) prefixMeta(queue, queued, config);
    // Whatever goes to the shell is typed looking at the live screen, and ends a selection shown.
    if (Terminal* shown = sessions.shownTerminal()) {
        shown->moveViewToLive();
        hideSelection(*shown);
    }
}
