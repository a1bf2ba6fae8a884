// The endless loop: a 90 ms tick for input and blinking, and the shell's pty in between.
#pragma once

#include <time.h>

#include <cstddef>

#include "config/config.h"
#include "input/device_input.h"
#include "vkeyboard/touch_state.h"

struct Display;

struct MainLoopState {
    MainLoopState(const Config& settings, DeviceInput& deviceInput, Display& shownOn)
        : config(settings), input(deviceInput), display(shownOn) {}

    const Config& config;    // the settings start-up read, for the loop's whole life
    DeviceInput& input;      // the device's input state, start-up's keyboard in it
    Display& display;        // what the loop draws on and flushes
    timespec lastTick{};     // when the last tick was taken (CLOCK_MONOTONIC)
    int blinkCountdown = 5;  // ticks left until the cursor bar toggles
    bool cursorBarOn = false;
    bool touchAvailable = false;
    timespec lastFlush{};    // when the display was last brought up to date (CLOCK_MONOTONIC)
    TouchState touch;
    unsigned char output[4096];  // the last read of the master: its line discipline hands out 4095 at most
    std::size_t outputDrawn = 0; // how much of it is drawn; a pass whose time ran out leaves the rest
    std::size_t outputRead = 0;  // how much was read
    long drawTimeMicros = 10000; // drawing per pass, so the tick and the flush are never far off
};

void initMainLoop(MainLoopState& state);
void mainLoopPass(MainLoopState& state);
[[noreturn]] void mainLoop(const Config& config, DeviceInput& input, Display& display);

// Takes a tick when more than 90000 microseconds lie between lastTick and now; returns the wait
// until the next tick is due, computed from the same two readings.
timespec tickIfDue(MainLoopState& state, const timespec& now);
