// Drives one zarnak run: every process it starts is killed by id in the destructor, whatever the test did.
#include "zarnak_session.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#ifndef ZARNAK_BINARY
#error "ZARNAK_BINARY must name the zarnak executable"
#endif

namespace {

// The screen's size before scaling; a screenshot has to cover at least this many pixels times
// scale in each direction.
constexpr int displayWidth = 320;
constexpr int displayHeight = 240;
constexpr uint16_t defaultCursorColour = 0x07E0;
const Milliseconds commandTimeout(10000);
const Milliseconds pollInterval(50);

std::string readWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Without a newline find gives npos and the whole text is returned; empty text stays empty.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

} // namespace

std::string shellPrompt() { return geteuid() == 0 ? "# " : "$ "; }

ZarnakSession::ZarnakSession(CellGeometry terminalGeometry) : terminal(terminalGeometry) {
    // Orphaned descendants are then handed to the test process instead of init, so the destructor
    // can still find a shell that outlives zarnak.
    becomeSubreaper();
    std::string pattern = (std::filesystem::temp_directory_path() / "zarnak-e2e-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern holds the real directory name only after
    // this call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    directory = pattern;
    server = std::make_unique<XvfbServer>();
}

ZarnakSession::~ZarnakSession() {
    // The order matters: zarnak goes first, then what it left behind, while the server still
    // exists to give the pid that is spared. The directory goes last, once the processes that use
    // it as their working directory or write their output there have been dealt with.
    zarnak.reset();
    killDescendantsExcept({server->pid()}); // the shell and anything it started
    server.reset();
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
}

std::string ZarnakSession::writeFile(const std::string& name, const std::string& contents) {
    std::string path = directory + "/" + name;
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

testing::AssertionResult ZarnakSession::start(const std::vector<std::string>& arguments,
                                              const std::vector<std::string>& environment) {
    LaunchOptions options;
    options.arguments = {ZARNAK_BINARY};
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    options.environment = {"DISPLAY=" + server->display(), "SDL_VIDEODRIVER=x11"};
    options.environment.insert(options.environment.end(), environment.begin(), environment.end());
    options.workingDirectory = directory;
    // Output goes to files in the working directory, so standardOutput() and standardError() can
    // read it while zarnak is still running.
    options.stdoutPath = directory + "/.zarnak-stdout";
    options.stderrPath = directory + "/.zarnak-stderr";
    options.ownProcessGroup = true;
    zarnak = std::make_unique<ChildProcess>(options);

    // One start per session is assumed: window and exitTime are not cleared here, so with a window
    // already noted the search below would be skipped.
    SteadyTime deadline = std::chrono::steady_clock::now() + commandTimeout;
    while (window.empty()) {
        // Checked before the deadline and the search, so a zarnak that dies at once is reported
        // with its output instead of after ten seconds of searching.
        if (ended())
            return testing::AssertionFailure() << "zarnak ended before it showed a window\nstdout:\n"
                                               << standardOutput() << "\nstderr:\n" << standardError();
        if (std::chrono::steady_clock::now() > deadline)
            return testing::AssertionFailure() << "no window of zarnak appeared";
        CommandResult found = runCommand({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(zarnak->pid())},
                                         {"DISPLAY=" + server->display()}, commandTimeout);
        // The search prints one window id per line and the first is taken. A failed or empty
        // search only means that the window is not up yet, so it is tried again after a pause.
        if (found.succeeded() && !firstLine(found.output).empty()) window = firstLine(found.output);
        else std::this_thread::sleep_for(pollInterval);
    }
    // Typed keys go to the focused window, so --sync holds start() back until the focus has really
    // moved.
    xdotool({"windowfocus", "--sync", window});
    return testing::AssertionSuccess();
}

// Arguments must not be empty, since the failure message names the first one. A failure is
// recorded without stopping the test, so later steps still run.
void ZarnakSession::xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    CommandResult result = runCommand(command, {"DISPLAY=" + server->display()}, commandTimeout);
    if (!result.succeeded()) ADD_FAILURE() << "xdotool " << arguments.front() << " failed";
}

void ZarnakSession::type(const std::string& text) { xdotool({"type", "--delay", "20", text}); }
void ZarnakSession::key(const std::string& keys) { xdotool({"key", "--delay", "50", keys}); }
void ZarnakSession::keyDown(const std::string& name) { xdotool({"keydown", name}); }
void ZarnakSession::keyUp(const std::string& name) { xdotool({"keyup", name}); }

void ZarnakSession::touch(int x, int y, Milliseconds hold) {
    // The program reads the mouse state once per 90 ms tick: 200 ms keep the button down for two ticks.
    std::vector<std::string> arguments = {"mousemove", "--window", window, std::to_string(x), std::to_string(y),
                                          "mousedown", "1"};
    // xdotool's sleep takes seconds, so 200 ms becomes 0.2. The press, the sleep and the release
    // share one xdotool run; separate runs would add their start-up time to the hold. With a hold
    // of 0 the release follows the press directly.
    if (hold.count() > 0) arguments.insert(arguments.end(), {"sleep", std::to_string(hold.count() / 1000.0)});
    arguments.insert(arguments.end(), {"mouseup", "1"});
    xdotool(arguments);
}

void ZarnakSession::drag(int x, int fromY, int toY) {
    // Three ticks at each end, so the program reads the press where it began and the move where it ends.
    xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(fromY), "mousedown", "1", "sleep",
             "0.3", "mousemove", "--window", window, std::to_string(x), std::to_string(toY), "sleep", "0.3",
             "mouseup", "1"});
}

void ZarnakSession::longPressTo(int x, int y, int toX, int toY) {
    // The full second before the move is what sets this apart from drag(), which moves on after
    // 0.3 seconds.
    xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "mousedown", "1", "sleep", "1",
             "mousemove", "--window", window, std::to_string(toX), std::to_string(toY), "sleep", "0.3", "mouseup",
             "1"});
}

void ZarnakSession::click(int button, int x, int y) {
    xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", std::to_string(button)});
}

void ZarnakSession::requestClose() {
    // The window id is kept as the decimal text xdotool printed; std::stoul throws on empty text,
    // so start() must have found the window first.
    if (!sendCloseRequest(server->display(), std::stoul(window))) ADD_FAILURE() << "cannot send WM_DELETE_WINDOW";
}

void ZarnakSession::endXServer(int signalNumber) { server->end(signalNumber); }

std::string ZarnakSession::lastScreenshotFile() const { return directory + "/.screen.xwd"; }

std::optional<Image> ZarnakSession::screenshot() {
    std::string path = lastScreenshotFile();
    CommandResult shot = runCommand({"xwd", "-silent", "-id", window, "-out", path}, {"DISPLAY=" + server->display()},
                                    commandTimeout);
    if (!shot.succeeded()) return std::nullopt;
    std::optional<Image> image = readXwdFile(path);
    // A window that is too small gives no screenshot; of a larger one, only the part from its top
    // left corner is read.
    if (!image || image->width < displayWidth * scale || image->height < displayHeight * scale) return std::nullopt;
    if (scale == 1 && image->width == displayWidth && image->height == displayHeight) return image;
    Image display;
    display.width = displayWidth;
    display.height = displayHeight;
    for (int y = 0; y < displayHeight; ++y)
        for (int x = 0; x < displayWidth; ++x) {
            // The top left pixel of each square stands for the whole, and the loops below compare
            // the rest with it. At scale 2, screen pixel (100, 50) comes from window pixels (200,
            // 100) to (201, 101). One differing pixel discards the screenshot, which poll() treats
            // as a miss to try again.
            const uint16_t pixel = image->at(x * scale, y * scale);
            for (int j = 0; j < scale; ++j)
                for (int i = 0; i < scale; ++i)
                    if (image->at(x * scale + i, y * scale + j) != pixel) return std::nullopt;
            // Pixels are appended row after row, the order that Image::at() indexes.
            display.pixels.push_back(pixel);
        }
    return display;
}

std::optional<ScreenText> ZarnakSession::screen() {
    std::optional<Image> image = screenshot();
    if (!image) return std::nullopt;
    return ScreenText(*image, terminal, defaultCursorColour);
}

std::optional<ScreenText> ZarnakSession::keyCells() {
    std::optional<Image> image = screenshot();
    if (!image) return std::nullopt;
    return ScreenText(*image, keyCellGeometry(), defaultCursorColour);
}

testing::AssertionResult ZarnakSession::poll(const std::string& what,
                                             const std::function<bool(const ScreenText&)>& check,
                                             const CellGeometry& geometry, Milliseconds timeout) {
    SteadyTime deadline = std::chrono::steady_clock::now() + timeout;
    bool seenOnce = false;
    while (true) {
        // Taken before the screenshot, not after it: if the check fails, the awaited content was
        // not yet on the window at this moment, so lastMiss is a lower bound for when it appeared.
        SteadyTime shotStart = std::chrono::steady_clock::now();
        // When no screenshot can be read, last and lastMiss keep their values from the previous
        // one.
        if (std::optional<Image> image = screenshot()) {
            last = ScreenText(*image, geometry, defaultCursorColour);
            seenOnce = true;
            if (check(last)) return testing::AssertionSuccess();
            lastMiss = shotStart;
        }
        // Tested only after a screenshot, so the screen is looked at least once, even with a
        // timeout of 0 or after zarnak has ended.
        if (ended() || std::chrono::steady_clock::now() > deadline) break;
        std::this_thread::sleep_for(pollInterval);
    }
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << "the screen never showed " << what;
    if (ended()) failure << " (zarnak has ended)";
    // Without seenOnce, last could still hold the screen of an earlier wait and would be printed
    // as if it were current.
    if (seenOnce) failure << "; it shows:\n" << last.dump();
    else failure << "; no screenshot could be taken";
    return failure;
}

testing::AssertionResult ZarnakSession::waitFor(const std::string& what,
                                                const std::function<bool(const ScreenText&)>& check,
                                                Milliseconds timeout) {
    return poll(what, check, terminal, timeout);
}

testing::AssertionResult ZarnakSession::waitForKeyCells(const std::string& what,
                                                        const std::function<bool(const ScreenText&)>& check,
                                                        Milliseconds timeout) {
    return poll(what, check, keyCellGeometry(), timeout);
}

// Needs a started zarnak. The first child found is taken as the shell, and nothing is returned
// while there is none.
std::optional<pid_t> ZarnakSession::shellPid() const {
    std::vector<pid_t> children = childrenOf(zarnak->pid());
    if (children.empty()) return std::nullopt;
    return children.front();
}

bool ZarnakSession::ended() {
    // A zero exitTime means that no end has been seen. The first sighting is kept, so later calls
    // do not move the time that exitSeenAt() returns.
    if (exitTime != SteadyTime{}) return true;
    if (!zarnak->hasExited()) return false;
    exitTime = std::chrono::steady_clock::now();
    return true;
}

std::optional<int> ZarnakSession::waitForExit(Milliseconds timeout) {
    // The 5 ms pause between looks keeps exitTime close to the real end; poll() pauses ten times
    // as long.
    SteadyTime deadline = std::chrono::steady_clock::now() + timeout;
    while (!ended() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(Milliseconds(5));
    if (!ended()) return std::nullopt;
    // The process is known to have ended, so no time is needed to fetch its status.
    return zarnak->waitForExit(Milliseconds(0));
}

std::string ZarnakSession::windowSize() const {
    const CommandResult shown = runCommand({"xdotool", "getwindowgeometry", window}, {"DISPLAY=" + server->display()},
                                           commandTimeout);
    const std::size_t at = shown.output.find("Geometry: ");
    if (!shown.succeeded() || at == std::string::npos) return "";
    // The 10 skips the length of "Geometry: ", so "Geometry: 640x480" gives "640x480".
    return firstLine(shown.output.substr(at + 10));
}

std::string ZarnakSession::standardOutput() const { return readWholeFile(directory + "/.zarnak-stdout"); }
std::string ZarnakSession::standardError() const { return readWholeFile(directory + "/.zarnak-stderr"); }

testing::AssertionResult rowShows(const ScreenText& screen, int row, const std::string& text) {
    if (screen.row(row) == text) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "row " << row << " should read \"" << text << "\" but reads \""
                                       << screen.row(row) << "\"\n" << screen.dump();
}

testing::AssertionResult rowStartsWith(const ScreenText& screen, int row, const std::string& text) {
    // A row shorter than text compares unequal and fails; an empty text matches any row.
    if (screen.row(row).compare(0, text.size(), text) == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "row " << row << " should start with \"" << text << "\" but reads \""
                                       << screen.row(row) << "\"\n" << screen.dump();
}

testing::AssertionResult rowsBlankFrom(const ScreenText& screen, int firstRow) {
    // Passes without looking at anything when firstRow is at or past rowCount().
    for (int r = firstRow; r < screen.rowCount(); ++r)
        if (!screen.row(r).empty())
            return testing::AssertionFailure() << "row " << r << " should be blank but reads \"" << screen.row(r)
                                               << "\"\n" << screen.dump();
    return testing::AssertionSuccess();
}

testing::AssertionResult cellsColoured(const ScreenText& screen, int row, int firstColumn, int count, uint16_t fore,
                                       uint16_t back) {
    for (int k = firstColumn; k < firstColumn + count; ++k) {
        const Cell& cell = screen.cell(row, k);
        // A negative glyph fails the cell even when both colours match, so the message can then
        // show the wanted and the found colours as equal.
        if (cell.glyph < 0 || cell.fore != fore || cell.back != back) {
            std::ostringstream wanted;
            // The stream switches to decimal for the row and column and back to hexadecimal for
            // the colours.
            wanted << std::hex << "cell (" << std::dec << row << "," << k << ") should be 0x" << std::hex << fore
                   << " on 0x" << back << " but is 0x" << cell.fore << " on 0x" << cell.back;
            return testing::AssertionFailure() << wanted.str() << "\n" << screen.dump();
        }
    }
    return testing::AssertionSuccess();
}
