// The endless loop: a 90 ms tick for input and blinking, and the shell's pty in between.
#pragma once

#include <time.h>

#include "app/input_wakeup.h"
#include "config/config.h"
#include "input/device_input.h"
#include "sessions/sessions.h"

struct Display;
#include "vkeyboard/touch_state.h"

struct MainLoopState {
    MainLoopState(const Config& settings, DeviceInput& deviceInput, Display& shownOn)
        : config(settings), input(deviceInput), sessions(*deviceInput.sessions), display(shownOn) {}

    const Config& config;    // the settings start-up read, for the loop's whole life
    DeviceInput& input;      // the device's input state, start-up's keyboard in it
    Sessions& sessions;      // every session, the shown one's served first
    Display& display;        // what the loop draws on and flushes
    timespec lastTick{};     // when the last tick was taken (CLOCK_MONOTONIC)
    int blinkCountdown = 5;  // ticks left until the cursor bar toggles
    bool cursorBarOn = false;
    bool touchAvailable = false;
    timespec lastFlush{};    // when the display was last brought up to date (CLOCK_MONOTONIC)
    timespec echoAwaited{};  // with suggestions: since when typed bytes await their echo; zero: none do
    long long echoWaitMicros = 10000;  // how long a flush waits for that echo at most
    TouchState touch;
    InputWakeups wakeups;    // the input descriptors the wait watches, found at start-up
    long drawTimeMicros = 10000; // the shown session's drawing per pass, so the tick and the flush are never far off
};

void initMainLoop(MainLoopState& state);
void mainLoopPass(MainLoopState& state);
// The loop takes over the wake-up descriptors start-up found.
[[noreturn]] void mainLoop(const Config& config, DeviceInput& input, Display& display, InputWakeups&& wakeups);

// Takes a tick when more than 90000 microseconds lie between lastTick and now; returns the wait
// until the next tick is due, computed from the same two readings.
timespec tickIfDue(MainLoopState& state, const timespec& now);
