// A test fixture: the main loop on a raw pty whose slave side stands in for the shell.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "app/main_loop.h"
#include "app/shutdown.h"
#include "input/device_input.h"
#include "sessions/sessions.h"
#include "pty/pty.h"
#include "support/test_env.h"

// Everything the slave side can read at once (it is non-blocking).
inline std::string drainSlave(int slave) {
    std::string received;
    char buffer[65536];
    ssize_t count;
    while ((count = read(slave, buffer, sizeof buffer)) > 0) received.append(buffer, count);
    return received;
}

class RawPtyLoop : public testing::Test {
protected:
    // The configuration the terminal is set up with.
    virtual std::string configText() const { return ""; }

    void SetUp() override {
        settings = setUpTerminal(configText());
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        // Raw: no echo, so only what the test writes comes back.
        termios attributes;
        tcgetattr(slave, &attributes);
        cfmakeraw(&attributes);
        tcsetattr(slave, TCSANOW, &attributes);
        fcntl(slave, F_SETFL, fcntl(slave, F_GETFL) | O_NONBLOCK);
        sessions().shown().master = master;
        shownQueue().clear();
        childExited = 0;
        initMainLoop(state);
    }
    void TearDown() override {
        close(master);
        close(slave);
        sessions().shown().master = -1;
        shownQueue().clear();
    }

    int master = -1;
    int slave = -1;
    Config settings;          // what configText gives; the loop reads it through state
    DeviceInput deviceInput{sessions()};  // the test's own: no latch, repeat or request left by another
    MainLoopState state{settings, deviceInput, testDisplay()};
};
