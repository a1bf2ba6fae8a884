// Prints the state of the foreground virtual terminal: "vt: ttyN text|graphics, keyboard
// MODE". A program on SDL's framebuffer driver switches it to graphics and its keyboard to raw; SDL_Quit
// switches both back.
#include <fcntl.h>
#include <linux/kd.h>
#include <linux/vt.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

const char* keyboardModeName(long mode) {
    switch (mode) {
    case K_RAW: return "raw";
    case K_XLATE: return "xlate";
    case K_MEDIUMRAW: return "mediumraw";
    case K_UNICODE: return "unicode";
    case K_OFF: return "off";
    default: return "unknown";
    }
}

} // namespace

int main() {
    int console = open("/dev/tty0", O_RDONLY);
    vt_stat state{};
    if (console < 0 || ioctl(console, VT_GETSTATE, &state) != 0) {
        std::perror("vt: /dev/tty0");
        return 1;
    }
    close(console);
    std::string terminal = "/dev/tty" + std::to_string(state.v_active);
    int fd = open(terminal.c_str(), O_RDONLY);
    long displayMode = -1;
    long keyboardMode = -1;
    if (fd < 0 || ioctl(fd, KDGETMODE, &displayMode) != 0 || ioctl(fd, KDGKBMODE, &keyboardMode) != 0) {
        std::perror(("vt: " + terminal).c_str());
        return 1;
    }
    close(fd);
    std::printf("vt: tty%d %s, keyboard %s\n", state.v_active,
                displayMode == KD_TEXT ? "text" : displayMode == KD_GRAPHICS ? "graphics" : "unknown",
                keyboardModeName(keyboardMode));
    return 0;
}
