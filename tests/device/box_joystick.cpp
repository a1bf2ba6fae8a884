// The box's joystick: a uinput device with the handheld's buttons and stick, pressed as told line by line on
// standard input (the serial console): "press N" (down, held 100 ms, up), "down N", "up N" for buttons 0-14,
// "axis N VALUE" for the stick's axes 0 (x) and 1 (y). Each line is answered on standard output: done, or
// why it cannot be done.
// It also holds the box's touch screen, a mouse as the device's is: "touch at X Y" moves the finger to pixel
// (X, Y) of the display (a drag while it is down), "touch down" puts it on the screen there, "touch up" lifts it.
// Built for the dynamic and the static box alike, so no C++ streams: musl's build has none.
#include <fcntl.h>
#include <linux/uinput.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int buttonCount = 15;     // 0-10 and the d-pad's four as 11-14, as on the device
constexpr int firstButton = BTN_TRIGGER; // SDL numbers the joystick range in order from here
constexpr int axisLimit = 32767;
constexpr int screenWidth = 320;    // SDL keeps the pointer within zarnak's screen
constexpr int screenHeight = 240;

bool emit(int fd, int type, int code, int value) {
    input_event event{};
    event.type = static_cast<unsigned short>(type);
    event.code = static_cast<unsigned short>(code);
    event.value = value;
    return write(fd, &event, sizeof event) == static_cast<ssize_t>(sizeof event);
}

bool report(int fd, int type, int code, int value) {
    return emit(fd, type, code, value) && emit(fd, EV_SYN, SYN_REPORT, 0);
}

// Creates the uinput device whose events were set up on fd (ok: without a failure); fd, or -1 when it fails.
int create(int fd, bool ok, const char* name, unsigned short product) {
    uinput_setup device{};
    device.id.bustype = BUS_VIRTUAL;
    device.id.vendor = 0x1209;
    device.id.product = product;
    std::strncpy(device.name, name, UINPUT_MAX_NAME_SIZE - 1);
    if (ok && ioctl(fd, UI_DEV_SETUP, &device) == 0 && ioctl(fd, UI_DEV_CREATE) == 0) return fd;
    close(fd);
    return -1;
}

int createJoystick() {
    int fd = open("/dev/uinput", O_WRONLY | O_NONBLOCK);
    if (fd < 0) return -1;
    bool ok = ioctl(fd, UI_SET_EVBIT, EV_KEY) == 0 && ioctl(fd, UI_SET_EVBIT, EV_ABS) == 0;
    for (int b = 0; ok && b < buttonCount; ++b) ok = ioctl(fd, UI_SET_KEYBIT, firstButton + b) == 0;
    for (int axis : {ABS_X, ABS_Y}) {
        uinput_abs_setup setup{};
        setup.code = static_cast<unsigned short>(axis);
        setup.absinfo.minimum = -axisLimit;
        setup.absinfo.maximum = axisLimit;
        ok = ok && ioctl(fd, UI_SET_ABSBIT, axis) == 0 && ioctl(fd, UI_ABS_SETUP, &setup) == 0;
    }
    return create(fd, ok, "box joystick", 0x0001);
}

// Created after the joystick, so the joystick keeps its event device's number.
int createTouchScreen() {
    int fd = open("/dev/uinput", O_WRONLY | O_NONBLOCK);
    if (fd < 0) return -1;
    bool ok = ioctl(fd, UI_SET_EVBIT, EV_KEY) == 0 && ioctl(fd, UI_SET_KEYBIT, BTN_LEFT) == 0 &&
              ioctl(fd, UI_SET_EVBIT, EV_REL) == 0 && ioctl(fd, UI_SET_RELBIT, REL_X) == 0 &&
              ioctl(fd, UI_SET_RELBIT, REL_Y) == 0;
    return create(fd, ok, "box touch screen", 0x0002);
}

// The mouse is relative, and the kernel adds moves up into one until a reader takes them, so a move to the
// corner and the move on from there would arrive as their sum, which SDL clamps into the corner. The first
// move therefore goes to the corner and waits for zarnak to take it (it reads the mouse within a tick); from
// then on the finger's place is known and each move is the difference, exact however the kernel joins them.
class TouchScreen {
public:
    explicit TouchScreen(int fd) : fd(fd) {}
    int descriptor() const { return fd; }

    bool moveTo(int x, int y) {
        if (!known) {
            constexpr int beyondTheScreen = -1000;
            if (!move(beyondTheScreen, beyondTheScreen)) return false;
            usleep(300 * 1000);
            known = true;
            atX = atY = 0;
        }
        if (!move(x - atX, y - atY)) return false;
        atX = x;
        atY = y;
        return true;
    }
    bool press(bool down) { return report(fd, EV_KEY, BTN_LEFT, down ? 1 : 0); }

private:
    bool move(int dx, int dy) {
        return emit(fd, EV_REL, REL_X, dx) && emit(fd, EV_REL, REL_Y, dy) && emit(fd, EV_SYN, SYN_REPORT, 0);
    }

    int fd;
    bool known = false;  // whether the pointer has been to the corner, so atX and atY say where it is
    int atX = 0;
    int atY = 0;
};

// A whole word as a number within [low, high].
bool numberIn(const std::string& word, int low, int high, int& number) {
    char* end = nullptr;
    const long value = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end != '\0' || value < low || value > high) return false;
    number = static_cast<int>(value);
    return true;
}

std::vector<std::string> wordsOf(const char* line) {
    std::vector<std::string> words;
    const char* blanks = " \t";
    for (const char* at = line + std::strspn(line, blanks); *at; at += std::strspn(at, blanks)) {
        const std::size_t length = std::strcspn(at, blanks);
        words.emplace_back(at, length);
        at += length;
    }
    return words;
}

// Carries out one command line; the reason when it cannot, empty when done.
std::string perform(int fd, TouchScreen& touchScreen, const char* line) {
    const std::vector<std::string> words = wordsOf(line);
    const std::string verb = words.empty() ? "" : words[0];
    const std::string notTaken = "the device took no event";
    int number = -1;
    int value = 0;
    if (verb == "touch" && words.size() == 2 && (words[1] == "down" || words[1] == "up"))
        return touchScreen.press(words[1] == "down") ? "" : notTaken;
    if (verb == "touch" && words.size() == 4 && words[1] == "at") {
        if (!numberIn(words[2], 0, screenWidth - 1, number)) return "no pixel column " + words[2];
        if (!numberIn(words[3], 0, screenHeight - 1, value)) return "no pixel row " + words[3];
        return touchScreen.moveTo(number, value) ? "" : notTaken;
    }
    if ((verb == "down" || verb == "up" || verb == "press") && words.size() == 2) {
        if (!numberIn(words[1], 0, buttonCount - 1, number)) return "no button " + words[1];
        const int code = firstButton + number;
        if (verb != "press") return report(fd, EV_KEY, code, verb == "down" ? 1 : 0) ? "" : notTaken;
        if (!report(fd, EV_KEY, code, 1)) return notTaken;
        usleep(100 * 1000);
        return report(fd, EV_KEY, code, 0) ? "" : notTaken;
    }
    if (verb == "axis" && words.size() == 3) {
        if (!numberIn(words[1], 0, 1, number)) return "no axis " + words[1];
        if (!numberIn(words[2], -axisLimit, axisLimit, value)) return "no axis value " + words[2];
        return report(fd, EV_ABS, number == 0 ? ABS_X : ABS_Y, value) ? "" : notTaken;
    }
    return "not a command: press N, down N, up N, axis N VALUE, touch at X Y, touch down, touch up";
}

} // namespace

int main() {
    int fd = createJoystick();
    TouchScreen touchScreen(fd < 0 ? -1 : createTouchScreen());
    if (touchScreen.descriptor() < 0) {
        std::perror("joystick: cannot create the uinput devices");
        return 1;
    }
    // The commands arrive on the serial console: not echoed back into its log.
    termios mode{};
    if (tcgetattr(STDIN_FILENO, &mode) == 0) {
        mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
        tcsetattr(STDIN_FILENO, TCSANOW, &mode);
    }
    std::printf("joystick: ready\n");
    std::fflush(stdout);
    char line[128];
    while (std::fgets(line, sizeof line, stdin)) {
        line[std::strcspn(line, "\r\n")] = '\0';
        if (line[0] == '\0') continue;
        const std::string reason = perform(fd, touchScreen, line);
        if (reason.empty())
            std::printf("joystick: done %s\n", line);
        else
            std::printf("joystick: cannot do %s: %s\n", line, reason.c_str());
        std::fflush(stdout);
    }
    for (int device : {touchScreen.descriptor(), fd}) {
        ioctl(device, UI_DEV_DESTROY);
        close(device);
    }
    return 0;
}
