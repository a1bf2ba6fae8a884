// One run of the armel zarnak in the emulated handheld (scripts/device-box): keys, joystick, screen, serial log.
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

using Milliseconds = std::chrono::milliseconds;

struct BoxOptions {
    std::string config;                      // contents of zarnak.ini; empty: the repository's own file
    std::vector<std::pair<std::string, std::string>> files; // name, contents: more files for the working directory
    bool gpu = true;                         // false: no framebuffer
};

class DeviceBox {
public:
    explicit DeviceBox(const BoxOptions& options = {});
    ~DeviceBox(); // powers the box off and removes its folder

    // The box is up once qemu answers; zarnak starts a few seconds later.
    testing::AssertionResult booted() const;

    // The box's keyboard: text typed as printable ASCII, keys by qemu's names ("ret", "ctrl-u", "esc").
    void type(const std::string& text);
    void keys(const std::vector<std::string>& names);
    void enter(const std::string& command); // typed, then Return
    // The box's joystick: "press N", "down N", "up N", "axis N VALUE".
    void joystick(const std::string& command);
    // Several commands in one call of the script, which does them in order and fails at the first it cannot
    // do, with the reason.
    testing::AssertionResult joystickCommands(const std::vector<std::string>& commands);
    // The box's touch screen: a finger held on the top left corner of the text area, or lifted.
    void touch(bool down);
    // Touch commands in order: "at X Y" moves the finger to display pixel (X, Y) (dragging while it is down),
    // "down" and "up" put it on and lift it.
    testing::AssertionResult touchCommands(const std::vector<std::string>& commands);
    // A tap at display pixel (x, y): down and up at once.
    testing::AssertionResult tap(int x, int y);

    // The terminal's cells the display is read in from now on (after a switch of font).
    void readWith(const CellGeometry& geometry) { terminal = geometry; }
    // The display, read in the terminal's cells (default 6x10, 20 rows) or as 6x10 key cells over all of it.
    std::optional<Image> screenshot();
    testing::AssertionResult waitFor(const std::string& what, const std::function<bool(const ScreenText&)>& check,
                                     Milliseconds timeout = Milliseconds(20000));
    testing::AssertionResult waitForKeyCells(const std::string& what,
                                             const std::function<bool(const ScreenText&)>& check,
                                             Milliseconds timeout = Milliseconds(20000));
    const ScreenText& lastScreen() const { return last; }

    // The serial console so far: the kernel's lines, zarnak's standard output and error, /init's reports.
    std::string serialLog() const;
    testing::AssertionResult waitForLog(const std::string& what, const std::function<bool(const std::string&)>& check,
                                        Milliseconds timeout = Milliseconds(20000));
    // zarnak's exit status once /init has reported it and written to the text console afterwards.
    std::optional<int> waitForEnd(Milliseconds timeout = Milliseconds(20000));

private:
    testing::AssertionResult step(const std::vector<std::string>& arguments);
    testing::AssertionResult poll(const std::string& what, const std::function<bool(const ScreenText&)>& check,
                                  const CellGeometry& geometry, Milliseconds timeout);
    std::string logTail() const;

    std::string directory;
    std::unique_ptr<ChildProcess> qemu;
    testing::AssertionResult up = testing::AssertionFailure();
    ScreenText last;
    CellGeometry terminal = geometry6x10(20);
};

// The box runs the static zarnak in a root without libraries (scripts/device-box boot --static): set by
// ZARNAK_DEVICE_BOX_STATIC=1, as the tests named static.* are.
bool staticBox();

// busybox ash's prompt as root in zarnak's folder.
extern const std::string boxPrompt;
// The last row written is the prompt, possibly with a command after it, and the cursor after that.
bool promptReady(const ScreenText& screen, const std::string& typed = "");
// The row of the terminal's cursor bar, if it shows.
std::optional<std::pair<int, int>> cursorCell(const ScreenText& screen);

// The serial log's lines without their carriage returns.
std::vector<std::string> logLines(const std::string& log);
bool hasLine(const std::string& log, const std::string& line);

// The text console, 8x16 cells in light grey, shows /init's "console back" line at the top left and nothing
// else: the console is in text mode again. While it stays in graphics mode zarnak's last picture stays.
testing::AssertionResult showsTheTextConsole(const Image& image);
