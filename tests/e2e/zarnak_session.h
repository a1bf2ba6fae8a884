// One run of the real zarnak under its own Xvfb: configuration, keys, touches, screenshots and the end.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "screen_text.h"
#include "x_server.h"

using Milliseconds = std::chrono::milliseconds;
using SteadyTime = std::chrono::steady_clock::time_point;

// The prompt ash prints: "# " for root, "$ " for everyone else.
std::string shellPrompt();

class ZarnakSession {
public:
    // Starts Xvfb and makes a temporary working directory; zarnak starts with start().
    explicit ZarnakSession(CellGeometry terminal = geometry6x10(20));
    ~ZarnakSession(); // kills zarnak, its shell and everything else left, then Xvfb; removes the directory

    const std::string& workingDirectory() const { return directory; }
    const std::string& display() const { return server->display(); }
    // xdotool's "WIDTHxHEIGHT" of zarnak's window once started; empty when it cannot tell.
    std::string windowSize() const;
    // Writes a file into the working directory; returns its path.
    std::string writeFile(const std::string& name, const std::string& contents);
    // Runs zarnak in the working directory with these arguments and environment entries added to the
    // bench's, then finds and focuses its window.
    testing::AssertionResult start(const std::vector<std::string>& arguments = {},
                                   const std::vector<std::string>& environment = {});

    // Input through the X server, as a user gives it.
    void type(const std::string& text);
    void key(const std::string& keys);   // xdotool key names, e.g. "Return", "ctrl+c", "shift+Insert"
    void keyDown(const std::string& name);
    void keyUp(const std::string& name);
    // The mouse button held at a window pixel, by default long enough for a poll; 0 ms: a quick tap.
    void touch(int x, int y, Milliseconds hold = Milliseconds(200));
    // The mouse button pressed at (x, fromY), moved to (x, toY) and let go, each held for a few ticks.
    void drag(int x, int fromY, int toY);
    // The mouse button held still at (x, y) for a second, moved to (toX, toY), held a few ticks, let go.
    void longPressTo(int x, int y, int toX, int toY);
    // A quick click of a mouse button at a window pixel: 2 the middle one, 4 and 5 the wheel.
    void click(int button, int x, int y);
    void requestClose();                 // the window manager's close button
    void endXServer(int signalNumber);   // the X server ends under zarnak

    // The terminal's geometry the screen is read with from now on (after a switch of font).
    void readWith(const CellGeometry& geometry) { terminal = geometry; }
    // Screenshots of a window at GENERAL "scale": each screen pixel read from its square, which must be of
    // one colour (else the screenshot counts as none).
    void readAtScale(int windowScale) { scale = windowScale; }
    // The screen read with the terminal's geometry, or in 6x10 key cells over the whole display.
    std::optional<ScreenText> screen();
    std::optional<ScreenText> keyCells();
    // Polls the screen until check holds; on timeout the failure shows the last screen.
    testing::AssertionResult waitFor(const std::string& what, const std::function<bool(const ScreenText&)>& check,
                                     Milliseconds timeout = Milliseconds(10000));
    testing::AssertionResult waitForKeyCells(const std::string& what,
                                             const std::function<bool(const ScreenText&)>& check,
                                             Milliseconds timeout = Milliseconds(10000));
    const ScreenText& lastScreen() const { return last; }
    // The xwd dump of the window that the last screenshot was read from.
    std::string lastScreenshotFile() const;
    // When the last screenshot of waitFor that failed its check was begun.
    SteadyTime lastMissStart() const { return lastMiss; }

    // The shell: the child process of zarnak, once the prompt is up.
    std::optional<pid_t> shellPid() const;
    // The raw wait status of zarnak once it has ended, polling up to timeout; and when the end was seen.
    std::optional<int> waitForExit(Milliseconds timeout = Milliseconds(10000));
    SteadyTime exitSeenAt() const { return exitTime; }
    // Everything zarnak wrote so far on standard output or standard error.
    std::string standardOutput() const;
    std::string standardError() const;
    pid_t zarnakPid() const { return zarnak ? zarnak->pid() : -1; }

private:
    bool ended(); // notes when the end of zarnak is first seen
    void xdotool(const std::vector<std::string>& arguments);
    std::optional<Image> screenshot();
    testing::AssertionResult poll(const std::string& what, const std::function<bool(const ScreenText&)>& check,
                                  const CellGeometry& geometry, Milliseconds timeout);

    CellGeometry terminal;
    int scale = 1;
    std::unique_ptr<XvfbServer> server;
    std::unique_ptr<ChildProcess> zarnak;
    std::string directory;
    std::string window;
    ScreenText last;
    SteadyTime lastMiss{};
    SteadyTime exitTime{};
};

// Checks that print the screen when they fail.
testing::AssertionResult rowShows(const ScreenText& screen, int row, const std::string& text);
testing::AssertionResult rowStartsWith(const ScreenText& screen, int row, const std::string& text);
testing::AssertionResult rowsBlankFrom(const ScreenText& screen, int firstRow);
testing::AssertionResult cellsColoured(const ScreenText& screen, int row, int firstColumn, int count, uint16_t fore,
                                       uint16_t back);
