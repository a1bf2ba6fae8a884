// The box's joystick: a uinput device with the handheld's buttons and stick, pressed as told line by line on
// standard input (the serial console): "press N" (down, held 100 ms, up), "down N", "up N" for buttons 0-14,
// "axis N VALUE" for the stick's axes 0 (x) and 1 (y). Each line done is acknowledged on standard output.
#include <fcntl.h>
#include <linux/uinput.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int buttonCount = 15;     // 0-10 and the d-pad's four as 11-14, as on the device
constexpr int firstButton = BTN_TRIGGER; // SDL numbers the joystick range in order from here
constexpr int axisLimit = 32767;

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
    uinput_setup device{};
    device.id.bustype = BUS_VIRTUAL;
    device.id.vendor = 0x1209;
    device.id.product = 0x0001;
    std::strncpy(device.name, "box joystick", UINPUT_MAX_NAME_SIZE - 1);
    ok = ok && ioctl(fd, UI_DEV_SETUP, &device) == 0 && ioctl(fd, UI_DEV_CREATE) == 0;
    if (!ok) {
        close(fd);
        return -1;
    }
    return fd;
}

// Carries out one command line; false when it is not one.
bool perform(int fd, const char* line) {
    char verb[16];
    int number = -1;
    int value = 0;
    int fields = std::sscanf(line, "%15s %d %d", verb, &number, &value);
    std::string command = fields >= 1 ? verb : "";
    bool isButton = fields == 2 && number >= 0 && number < buttonCount;
    if (command == "down" && isButton) return report(fd, EV_KEY, firstButton + number, 1);
    if (command == "up" && isButton) return report(fd, EV_KEY, firstButton + number, 0);
    if (command == "press" && isButton) {
        if (!report(fd, EV_KEY, firstButton + number, 1)) return false;
        usleep(100 * 1000);
        return report(fd, EV_KEY, firstButton + number, 0);
    }
    if (command == "axis" && fields == 3 && (number == 0 || number == 1) && value >= -axisLimit &&
        value <= axisLimit)
        return report(fd, EV_ABS, number == 0 ? ABS_X : ABS_Y, value);
    return false;
}

} // namespace

int main() {
    int fd = createJoystick();
    if (fd < 0) {
        std::perror("joystick: cannot create the uinput device");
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
        std::printf(perform(fd, line) ? "joystick: done %s\n" : "joystick: cannot do %s\n", line);
        std::fflush(stdout);
    }
    ioctl(fd, UI_DEV_DESTROY);
    close(fd);
    return 0;
}
