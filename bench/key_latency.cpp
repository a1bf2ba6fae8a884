// Sends key presses to a terminal's window through XTest at random moments and times each one to the
// stand-in shell (the monotonic time it logged on reading the byte) and to the glyph on the screen (the
// first poll of the window that shows more bright pixels than before the press).
//
// Usage: key_latency WINDOW SHELL_LOG PRESSES KEY [ctrl] [noglyph]
//   KEY: an X key name ("x", "Return"); ctrl holds Control_L around it; noglyph times the shell only
//   (for a screen that changes by itself, as during a flood).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

double monotonicSeconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

// Pixels light in red and blue: text and st's cursor, not zarnak's green cursor bar.
long brightPixels(Display* display, Window window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return -1;
    long count = 0;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            const unsigned red = (pixel & image->red_mask) * 255 / image->red_mask;
            const unsigned blue = (pixel & image->blue_mask) * 255 / image->blue_mask;
            if (red > 160 && blue > 160) ++count;
        }
    XDestroyImage(image);
    return count;
}

// The timestamps the stand-in shell logged, one a line.
std::vector<double> shellTimes(const char* path) {
    std::vector<double> times;
    std::ifstream log(path);
    double time;
    while (log >> time) times.push_back(time);
    return times;
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const std::size_t index = static_cast<std::size_t>(share * (values.size() - 1) + 0.5);
    return values[index];
}

void sendKey(Display* display, KeyCode key, KeyCode control) {
    if (control) XTestFakeKeyEvent(display, control, True, 0);
    XTestFakeKeyEvent(display, key, True, 0);
    XTestFakeKeyEvent(display, key, False, 0);
    if (control) XTestFakeKeyEvent(display, control, False, 0);
    XSync(display, False);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        fprintf(stderr, "usage: key_latency WINDOW SHELL_LOG PRESSES KEY [ctrl] [noglyph]\n");
        return 2;
    }
    const Window window = strtoul(argv[1], nullptr, 0);
    const char* logPath = argv[2];
    const int presses = atoi(argv[3]);
    bool withControl = false;
    bool timeGlyph = true;
    for (int i = 5; i < argc; ++i) {
        if (!strcmp(argv[i], "ctrl")) withControl = true;
        if (!strcmp(argv[i], "noglyph")) timeGlyph = false;
    }
    Display* display = XOpenDisplay(nullptr);
    int eventBase, errorBase, major, minor;
    if (!display || !XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        fprintf(stderr, "key_latency: no X display with XTest\n");
        return 1;
    }
    const KeyCode key = XKeysymToKeycode(display, XStringToKeysym(argv[4]));
    const KeyCode control = withControl ? XKeysymToKeycode(display, XK_Control_L) : 0;
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);

    std::mt19937 random(12345);
    std::uniform_real_distribution<double> pause(0.1, 0.3);  // at random moments of the tick
    std::vector<double> toShell, toGlyph;
    for (int press = 0; press < presses; ++press) {
        usleep(static_cast<useconds_t>(pause(random) * 1e6));
        const std::size_t logged = shellTimes(logPath).size();
        const long before = timeGlyph ? brightPixels(display, window) : 0;
        const double sent = monotonicSeconds();
        sendKey(display, key, control);
        double shell = -1, glyph = -1;
        while (monotonicSeconds() - sent < 2 && (shell < 0 || (timeGlyph && glyph < 0))) {
            if (shell < 0) {
                const std::vector<double> times = shellTimes(logPath);
                if (times.size() > logged) shell = times[logged] - sent;
            }
            if (timeGlyph && glyph < 0 && brightPixels(display, window) > before) glyph = monotonicSeconds() - sent;
            if (!timeGlyph) usleep(200);
        }
        printf("press %2d: shell %7.2f ms", press + 1, shell * 1000);
        if (timeGlyph) printf("  glyph %7.2f ms", glyph * 1000);
        printf("\n");
        if (shell >= 0) toShell.push_back(shell * 1000);
        if (glyph >= 0) toGlyph.push_back(glyph * 1000);
        // Everything logged for this press (a repeat, a reply) is behind us before the next one.
        usleep(50000);
    }
    printf("key to shell: median %.1f ms, 90th percentile %.1f ms (%zu of %d arrived)\n",
           percentile(toShell, 0.5), percentile(toShell, 0.9), toShell.size(), presses);
    if (timeGlyph)
        printf("key to glyph: median %.1f ms, 90th percentile %.1f ms (%zu of %d shown)\n",
               percentile(toGlyph, 0.5), percentile(toGlyph, 0.9), toGlyph.size(), presses);
    XCloseDisplay(display);
    return 0;
}
