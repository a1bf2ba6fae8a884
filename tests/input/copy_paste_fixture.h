// Test fixture for copying and pasting: GENERAL copypaste on, a screen of 53 columns and 23 rows with a
// history, text written to it as a shell writes, and SDL events pushed and taken as at a tick.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "sessions/shell_output.h"
#include "config/config.h"
#include "display/geometry.h"
#include "display/renderer.h"
#include "input/clipboard.h"
#include "input/copy_mode.h"
#include "input/device_input.h"
#include "input/event_dispatch.h"
#include "sessions/sessions.h"
#include "input/touch_select.h"
#include "input_state.h"
#include "support/test_env.h"

class CopyPaste : public testing::Test {
protected:
    virtual std::string general() const { return "copypaste=true\nscrollback=100\n"; }

    void SetUp() override {
        resetInputState(input);
        settings = setUpTerminal("[GENERAL]\nvkeyboard=false\nemulation=linux\n" + general());
        leaveCopyMode(input.copyMode, testDisplay());
        clearClipboard(input.clipboard);
        followTouchSelection(input, false, 0, 0, 0, testDisplay());
    }
    void TearDown() override {
        leaveCopyMode(input.copyMode, testDisplay());
        clearClipboard(input.clipboard);
    }

    Config settings;    // what SetUp's configuration gives
    DeviceInput input{sessions()};  // the test's own

    void output(const std::string& bytes) {
        interpretShellOutput(sessions().shown(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    }
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 0); }
    // A joystick button pressed and let go, taken at one tick.
    void press(int button) {
        push(buttonEvent(static_cast<uint8_t>(button), true));
        push(buttonEvent(static_cast<uint8_t>(button), false));
        processEvents(input, settings, testDisplay());
    }
    // Button 8 held over another's press.
    void pressWithFn(int button) {
        push(buttonEvent(8, true));
        push(buttonEvent(static_cast<uint8_t>(button), true));
        push(buttonEvent(static_cast<uint8_t>(button), false));
        push(buttonEvent(8, false));
        processEvents(input, settings, testDisplay());
    }
    static SDL_Event mouseEvent(bool down, int button, int x, int y) {
        SDL_Event event{};
        event.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.button = static_cast<Uint8>(button);
        event.button.x = static_cast<Uint16>(x);
        event.button.y = static_cast<Uint16>(y);
        return event;
    }
    void click(int button, int x, int y) {
        push(mouseEvent(true, button, x, y));
        push(mouseEvent(false, button, x, y));
        processEvents(input, settings, testDisplay());
    }
    // The middle pixel of a cell.
    static int xOf(int column) { return column * cellGeometry().charWidth + cellGeometry().charWidth / 2; }
    static int yOf(int row) { return row * cellGeometry().charHeight + cellGeometry().charHeight / 2; }
    // The copy cursor: where copy mode's reverse video ends.
    static TextPoint copyCursor() {
        const Selection* shown = shownSelection(testDisplay());
        return shown ? shown->extent : TextPoint{-1, -1};
    }
    static long long liveLine(int row) { return term().history.rowsEver() + row; }
    // What a paste asked for puts into the queue.
    std::string pasted() {
        pasteIfAsked(input.clipboard, sessions().shown());
        std::string queued = shownQueue().text();
        shownQueue().clear();
        return queued;
    }
};
