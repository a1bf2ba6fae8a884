// The box runs as a child of the test (scripts/device-box boot --foreground execs qemu), so it never outlives
// it; every other step is a short run of the script.
#include "device_box.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "ppm_image.h"
#include "support/text_pattern.h"

namespace {

const std::string script = ZARNAK_SOURCE_DIR "/scripts/device-box";
// Limits each run of the script, the wait for the box's socket at start and the removal of the
// scratch folder.
const Milliseconds stepTimeout(20000);
const Milliseconds pollInterval(100);
// promptReady looks for the prompt only in these rows, so what the keyboard draws below is not
// taken for the terminal's last line.
constexpr int terminalRows = 20; // above the on-screen keyboard
constexpr uint16_t cursorColour = 0x07E0; // the shipped configuration's and the default

// A file that cannot be opened reads as empty, which lets waitForLog poll a serial log that does
// not exist yet.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// The stream is a temporary, closed at the end of its statement, so the contents are written out
// before the mode changes. chmod sets the mode exactly, whatever the umask.
void writeFile(const std::string& path, const std::string& contents, mode_t mode = 0644) {
    std::ofstream(path, std::ios::binary) << contents;
    chmod(path.c_str(), mode);
}

} // namespace

// A constructor has no result to return, so the outcome is kept in up, and a test asks booted()
// before it uses the box. Success means only that qemu's control socket exists. The system inside
// may still be starting, so tests go on to wait for the prompt.
DeviceBox::DeviceBox(const BoxOptions& options) {
    // mkdtemp writes the folder's real name over the X's, so this must be a writable array.
    char folder[] = "/tmp/zarnak-box-XXXXXX";
    if (!mkdtemp(folder)) {
        up = testing::AssertionFailure() << "cannot make a scratch folder";
        return;
    }
    // Set only once the folder exists: the destructor takes an empty directory to mean there is
    // nothing to remove.
    directory = folder;
    std::vector<std::string> arguments = {"/bin/bash", script, "boot", directory + "/box", "--foreground"};
    if (!options.config.empty()) {
        writeFile(directory + "/zarnak.ini", options.config);
        arguments.insert(arguments.end(), {"--config", directory + "/zarnak.ini"});
    }
    for (const auto& [name, contents] : options.files) {
        // Mode 0755 makes the file executable, so a test can hand the box a script or a program.
        writeFile(directory + "/" + name, contents, 0755);
        arguments.insert(arguments.end(), {"--file", directory + "/" + name});
    }
    if (!options.gpu) arguments.push_back("--no-gpu");
    if (staticBox()) arguments.push_back("--static");
    LaunchOptions launch;
    launch.arguments = arguments;
    launch.stdoutPath = directory + "/boot.out";
    launch.stderrPath = directory + "/boot.err";
    qemu = std::make_unique<ChildProcess>(launch);

    auto deadline = std::chrono::steady_clock::now() + stepTimeout;
    struct stat socket {};
    while (stat((directory + "/box/qmp.sock").c_str(), &socket) != 0) {
        // Looking at the child as well as the clock reports a failed boot at once, with what it
        // wrote, and not after the full 20 seconds.
        if (qemu->hasExited() || std::chrono::steady_clock::now() > deadline) {
            up = testing::AssertionFailure() << "the box did not start: " << readFile(directory + "/boot.err")
                                             << readFile(directory + "/boot.out");
            return;
        }
        std::this_thread::sleep_for(Milliseconds(20));
    }
    up = testing::AssertionSuccess();
}

DeviceBox::~DeviceBox() {
    // The child goes first, because its socket, log and output files lie in the folder removed
    // next.
    qemu.reset();
    if (!directory.empty()) runCommand({"rm", "-rf", directory}, {}, stepTimeout);
}

testing::AssertionResult DeviceBox::booted() const { return up; }

testing::AssertionResult DeviceBox::step(const std::vector<std::string>& arguments) {
    // bash takes the script's path as $0 and the arguments as $@. Quoted, they arrive unchanged,
    // so the text "echo " keeps its trailing space. The redirection puts error messages into the
    // output that a failure shows.
    std::vector<std::string> command = {"/bin/bash", "-c", "exec \"$0\" \"$@\" 2>&1", script};
    command.insert(command.end(), arguments.begin(), arguments.end());
    CommandResult result = runCommand(command, {}, stepTimeout);
    if (result.succeeded()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "device-box " << arguments.front() << " failed"
                                       << (result.finished ? "" : " (killed after its time)") << ": " << result.output;
}

// A failure here marks the test as failed but lets it run on. The calls that return an
// AssertionResult leave that choice to the test.
void DeviceBox::type(const std::string& text) { EXPECT_TRUE(step({"type", directory + "/box", text})); }

void DeviceBox::keys(const std::vector<std::string>& names) {
    std::vector<std::string> arguments = {"keys", directory + "/box"};
    arguments.insert(arguments.end(), names.begin(), names.end());
    EXPECT_TRUE(step(arguments));
}

void DeviceBox::enter(const std::string& command) {
    type(command);
    keys({"ret"});
}

void DeviceBox::joystick(const std::string& command) { EXPECT_TRUE(step({"joystick", directory + "/box", command})); }

// All commands go to a single run of the script, in order, so one stepTimeout covers the whole
// list, including the time the buttons are held.
testing::AssertionResult DeviceBox::joystickCommands(const std::vector<std::string>& commands) {
    std::vector<std::string> arguments = {"joystick", directory + "/box"};
    arguments.insert(arguments.end(), commands.begin(), commands.end());
    return step(arguments);
}

void DeviceBox::touch(bool down) {
    // The finger is placed at the top left pixel before it goes down, so the touch does not depend
    // on where an earlier one ended.
    EXPECT_TRUE(down ? touchCommands({"at 0 0", "down"}) : touchCommands({"up"}));
}

testing::AssertionResult DeviceBox::touchCommands(const std::vector<std::string>& commands) {
    std::vector<std::string> arguments = {"touch", directory + "/box"};
    arguments.insert(arguments.end(), commands.begin(), commands.end());
    return step(arguments);
}

testing::AssertionResult DeviceBox::tap(int x, int y) {
    // Moving comes before pressing; the other way round the move would be a drag from the finger's
    // last place.
    return touchCommands({"at " + std::to_string(x) + " " + std::to_string(y), "down", "up"});
}

// Each picture overwrites the one before at the same path. It is empty when the script fails, and
// poll then simply tries again.
std::optional<Image> DeviceBox::screenshot() {
    std::string path = directory + "/screen.ppm";
    if (!step({"screenshot", directory + "/box", path})) return std::nullopt;
    return readPpmFile(path);
}

// Takes screenshots until check accepts one. The deadline is looked at only after a try, so there
// is at least one screenshot even with a timeout of zero, and a slow screenshot can carry the wait
// past its timeout. The latest screen stays in last.
testing::AssertionResult DeviceBox::poll(const std::string& what, const std::function<bool(const ScreenText&)>& check,
                                         const CellGeometry& geometry, Milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    // Kept apart from last, which may still hold the screen of an earlier wait and would mislead
    // in the failure's message.
    bool seenOnce = false;
    while (true) {
        if (std::optional<Image> image = screenshot()) {
            last = ScreenText(*image, geometry, cursorColour);
            seenOnce = true;
            if (check(last)) return testing::AssertionSuccess();
        }
        if (std::chrono::steady_clock::now() > deadline) break;
        std::this_thread::sleep_for(pollInterval);
    }
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << "the box's screen never showed " << what;
    if (seenOnce) failure << "; it shows:\n" << last.dump();
    else failure << "; no screenshot could be taken";
    return failure << logTail();
}

testing::AssertionResult DeviceBox::waitFor(const std::string& what, const std::function<bool(const ScreenText&)>& check,
                                            Milliseconds timeout) {
    return poll(what, check, terminal, timeout);
}

testing::AssertionResult DeviceBox::waitForKeyCells(const std::string& what,
                                                    const std::function<bool(const ScreenText&)>& check,
                                                    Milliseconds timeout) {
    return poll(what, check, keyCellGeometry(), timeout);
}

std::string DeviceBox::serialLog() const { return readFile(directory + "/box/serial.log"); }

std::string DeviceBox::logTail() const {
    std::vector<std::string> lines = logLines(serialLog());
    std::string tail = "\nthe serial log ends:\n";
    // The size is compared before subtracting because it is unsigned: 10 - 15 would wrap to a huge
    // start. With 40 lines the tail starts at index 25.
    for (size_t i = lines.size() > 15 ? lines.size() - 15 : 0; i < lines.size(); ++i) tail += "  " + lines[i] + "\n";
    return tail;
}

testing::AssertionResult DeviceBox::waitForLog(const std::string& what,
                                               const std::function<bool(const std::string&)>& check,
                                               Milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    // The whole log is read afresh each time, so a line written before this call counts as well.
    // The check comes before the look at the child, so a log that already satisfies it passes even
    // after the box has exited.
    while (!check(serialLog())) {
        if (std::chrono::steady_clock::now() > deadline || qemu->hasExited())
            return testing::AssertionFailure() << "the serial log never showed " << what << logTail();
        std::this_thread::sleep_for(pollInterval);
    }
    return testing::AssertionSuccess();
}

// Empty in two cases: the log never showed the end, which is also recorded as a test failure, or
// it holds no status line, which is left to the caller to notice.
std::optional<int> DeviceBox::waitForEnd(Milliseconds timeout) {
    testing::AssertionResult ended = waitForLog("zarnak's end and the text console written after it", [](const std::string& log) {
        return hasLine(log, "box: wrote to the text console");
    }, timeout);
    if (!ended) {
        ADD_FAILURE() << ended.message();
        return std::nullopt;
    }
    for (const std::string& line : logLines(serialLog())) {
        // The pattern is anchored at both ends, so "box: zarnak ended with status 3" gives 3. The
        // first such line counts.
        if (auto status = findPattern(line, "^box: zarnak ended with status ([0-9]+)$", 1))
            return std::stoi(*status);
    }
    return std::nullopt;
}

// Only the exact value 1 chooses the static box; unset, empty or "true" all mean the dynamic one.
bool staticBox() {
    const char* setting = std::getenv("ZARNAK_DEVICE_BOX_STATIC");
    return setting && std::string(setting) == "1";
}

const std::string boxPrompt = "/zarnak # ";

// Scans row by row from the top left and returns the first cell with a cursor bar as (row,
// column), or nothing when no cell has one.
std::optional<std::pair<int, int>> cursorCell(const ScreenText& screen) {
    for (int r = 0; r < screen.rowCount(); ++r)
        for (int k = 0; k < screen.columnCount(); ++k)
            if (screen.cell(r, k).cursorBar) return std::make_pair(r, k);
    return std::nullopt;
}

// True when the last row with text is the prompt followed by typed and the cursor stands right
// behind it. Output still being written below the prompt, or a cursor not on screen, makes it
// false.
bool promptReady(const ScreenText& screen, const std::string& typed) {
    int last = std::min(screen.rowCount(), terminalRows) - 1;
    while (last > 0 && screen.row(last).empty()) --last;
    std::string line = boxPrompt + typed;
    // The row's text is compared without trailing blanks, but the cursor's column counts them.
    // With nothing typed the row must read "/zarnak #" and the cursor be in column 10; with "echo
    // " typed it must be in column 15.
    std::string shown = line.substr(0, line.find_last_not_of(' ') + 1);
    return screen.row(last) == shown && cursorCell(screen) == std::make_pair(last, static_cast<int>(line.size()));
}

std::vector<std::string> logLines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        // getline removes only the newline; a carriage return left in place would defeat
        // whole-line comparisons and patterns that end in $.
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        lines.push_back(line);
    }
    return lines;
}

// Compares whole lines, so the text inside a longer line does not count.
bool hasLine(const std::string& log, const std::string& line) {
    std::vector<std::string> lines = logLines(log);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Checks both that nothing else is lit, so no remains of another picture are left, and that the
// line itself has been drawn.
testing::AssertionResult showsTheTextConsole(const Image& image) {
    // In 5-6-5 bits 0xAA becomes 21 for red and blue and 42 for green, which together make 0xAD55.
    constexpr uint16_t consoleGrey = 0xAD55; // the console's default colour, 0xAAAAAA
    constexpr int lineWidth = 12 * 8;        // "console back" in 8x16 cells
    int greyInLine = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            uint16_t pixel = image.at(x, y);
            if (pixel == 0) continue;
            bool inLine = y < 16 && x < lineWidth;
            // This cell may be lit or dark, since the screenshot can catch the cursor in either
            // half of its blink; its pixels are not counted as text.
            bool inCursorCell = y >= 16 && y < 32 && x < 8; // the console's blinking cursor below the line
            if (!inLine && !inCursorCell)
                return testing::AssertionFailure() << "the display is not the text console: pixel (" << x << "," << y
                                                   << ") is lit outside its one line of text";
            if (inLine && pixel == consoleGrey) ++greyInLine;
        }
    // An all-black display passes the loop above, so this count is what rejects it. The line's
    // area has 96 x 16 = 1536 pixels, of which 100 must be exactly the console's grey.
    if (greyInLine < 100)
        return testing::AssertionFailure() << "the text console's line is not drawn (" << greyInLine
                                           << " grey pixels at the top left)";
    return testing::AssertionSuccess();
}
