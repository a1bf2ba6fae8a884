// The stand-in shell of bench/box_key_latency.sh, exec'd by the box's shell so that its parent is zarnak. It
// first counts zarnak's voluntary context switches over 5 s with nothing typed, then times each key and
// button press from the kernel's timestamp of its event (every /dev/input/event device is read, each reader
// has its own copy) to the moment it reads the press's byte from its terminal, and on to the moment zarnak's
// drawing of the glyph it echoes for the press shows in the framebuffer. Its lines go to zarnak's standard
// output, the serial console: "idle: N switches in 5 s", the framebuffer's mode, "ready", then a press's
// "key to shell: MS" and "key to glyph: MS" (or "no glyph: ..." when none showed).
#include <fcntl.h>
#include <linux/fb.h>
#include <linux/input.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/time.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int idleSeconds = 5;
constexpr int screenWidth = 320;  // zarnak's screen, at the top left of the mode or in its middle
constexpr int screenHeight = 240;
// Between looks at the glyph's cell the stand-in sleeps, so that zarnak keeps the one emulated processor.
// The glyph is seen at the first look after zarnak drew it: the figure is late by up to one interval plus
// the sleep's overshoot and one look (a few pixel rows compared), on average about half an interval.
constexpr long pollMicros = 500;
constexpr long glyphTimeoutMicros = 2000000;
constexpr char lapGlyphs[] = "#@";  // each pass along the top row overwrites the last with the other glyph

long voluntarySwitches(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(line.find(':') + 1));
    return -1;
}

double secondsOf(const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; }

double nowSeconds() {
    timeval now;
    gettimeofday(&now, nullptr);  // the clock of the events' timestamps
    return secondsOf(now);
}

void writeAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t count = write(fd, text.data() + done, text.size() - done);
        if (count <= 0) return;
        done += static_cast<std::size_t>(count);
    }
}

std::string failed(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// zarnak's screen in the framebuffer as the stand-in maps it, and the cells of the top text row in it.
class Framebuffer {
public:
    // Empty reason: mapped. Otherwise why not.
    std::string open(int columns) {
        const int fd = ::open("/dev/fb0", O_RDONLY);
        if (fd < 0) return failed("cannot open /dev/fb0");
        fb_var_screeninfo mode{};
        fb_fix_screeninfo fixed{};
        const bool known =
            ioctl(fd, FBIOGET_VSCREENINFO, &mode) == 0 && ioctl(fd, FBIOGET_FSCREENINFO, &fixed) == 0;
        void* mapped = known ? mmap(nullptr, fixed.smem_len, PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
        const std::string failure = !known                ? failed("cannot read the framebuffer's mode")
                                    : mapped == MAP_FAILED ? failed("cannot map /dev/fb0")
                                                           : "";
        close(fd);  // the mapping stays
        if (!failure.empty()) return failure;
        pixels_ = static_cast<const unsigned char*>(mapped);
        description_ = std::to_string(mode.xres) + "x" + std::to_string(mode.yres) + ", " +
                       std::to_string(mode.bits_per_pixel) + " bits, " + std::to_string(fixed.line_length) +
                       " bytes a line";
        if (mode.bits_per_pixel % 8 != 0 || mode.xres < screenWidth || mode.yres < screenHeight || columns <= 0)
            return "no 320x240 screen of whole bytes a pixel in " + description_;
        pixelBytes_ = mode.bits_per_pixel / 8;
        lineBytes_ = fixed.line_length;
        // SDL puts a smaller screen in the middle of a larger mode, within the shown part of the virtual one.
        const std::size_t left = mode.xoffset + (mode.xres - screenWidth) / 2;
        const std::size_t top = mode.yoffset + (mode.yres - screenHeight) / 2;
        origin_ = top * lineBytes_ + left * pixelBytes_;
        cellWidth_ = screenWidth / columns;  // 53 columns of 6x10 cells, or 80 of 4x6
        cellHeight_ = cellWidth_ == 4 ? 6 : 10;
        if (origin_ + (cellHeight_ - 1) * lineBytes_ + screenWidth * pixelBytes_ > fixed.smem_len)
            return "the screen lies beyond the framebuffer's memory in " + description_;
        return "";
    }

    const std::string& description() const { return description_; }

    // The pixels of the top row's cell, row by row.
    std::vector<unsigned char> cell(int column) const {
        std::vector<unsigned char> copy;
        const std::size_t rowBytes = cellWidth_ * pixelBytes_;
        const unsigned char* start = pixels_ + origin_ + column * rowBytes;
        for (int y = 0; y < cellHeight_; ++y) {
            const unsigned char* row = start + y * lineBytes_;
            copy.insert(copy.end(), row, row + rowBytes);
        }
        return copy;
    }

private:
    const unsigned char* pixels_ = nullptr;
    std::size_t origin_ = 0, lineBytes_ = 0, pixelBytes_ = 0;
    int cellWidth_ = 0, cellHeight_ = 0;
    std::string description_;
};

// Echoes the press's glyph at the next cell of the top row and waits until zarnak has drawn it there: the
// seconds at the first look that saw the cell's pixels changed, or 0 when they did not within the timeout.
double echoAndSeeGlyph(const Framebuffer& screen, int columns, int press) {
    const int column = press % columns;
    const char glyph = lapGlyphs[press / columns % 2];
    const std::vector<unsigned char> before = screen.cell(column);
    writeAll(STDOUT_FILENO, "\033[1;" + std::to_string(column + 1) + "H" + glyph);
    const double deadline = nowSeconds() + glyphTimeoutMicros / 1e6;
    while (screen.cell(column) == before) {
        if (nowSeconds() > deadline) return 0;
        usleep(pollMicros);
    }
    return nowSeconds();
}

}  // namespace

int main() {
    const pid_t zarnak = getppid();
    FILE* report = std::fopen(("/proc/" + std::to_string(zarnak) + "/fd/1").c_str(), "a");
    if (!report) return 1;

    termios mode{};
    tcgetattr(STDIN_FILENO, &mode);
    cfmakeraw(&mode);
    tcsetattr(STDIN_FILENO, TCSANOW, &mode);

    const long before = voluntarySwitches(zarnak);
    sleep(idleSeconds);
    std::fprintf(report, "idle: %ld switches in %d s\n", voluntarySwitches(zarnak) - before, idleSeconds);

    winsize size{};
    ioctl(STDIN_FILENO, TIOCGWINSZ, &size);
    Framebuffer screen;
    const std::string failure = screen.open(size.ws_col);
    if (!failure.empty()) std::fprintf(report, "no glyph: %s\n", failure.c_str());
    else std::fprintf(report, "framebuffer: %s\n", screen.description().c_str());
    // A blank screen without the cursor's bar, whose blink would change the cells watched.
    writeAll(STDOUT_FILENO, "\033[?25l\033[2J\033[H");
    usleep(300000);  // several frames: the clear is drawn before the first press

    std::vector<pollfd> watched{{STDIN_FILENO, POLLIN, 0}};
    for (int n = 0; n < 16; ++n) {
        const int fd = open(("/dev/input/event" + std::to_string(n)).c_str(), O_RDONLY | O_NONBLOCK);
        if (fd >= 0) watched.push_back({fd, POLLIN, 0});
    }
    std::fprintf(report, "ready\n");
    std::fflush(report);

    std::deque<double> pressed;  // the kernel's times of presses whose byte has not come yet
    int echoed = 0;
    while (poll(watched.data(), watched.size(), -1) > 0) {
        for (std::size_t i = 1; i < watched.size(); ++i) {
            input_event event;
            while (read(watched[i].fd, &event, sizeof event) == static_cast<ssize_t>(sizeof event))
                if (event.type == EV_KEY && event.value == 1) pressed.push_back(secondsOf(event.time));
        }
        if (!(watched[0].revents & POLLIN)) continue;
        char bytes[64];
        const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
        if (count <= 0) break;
        const double readAt = nowSeconds();
        // The lines go out once the glyphs are seen, so that writing them takes nothing from the figures.
        std::string lines;
        char line[80];
        for (ssize_t b = 0; b < count && !pressed.empty(); ++b) {
            const double press = pressed.front();
            pressed.pop_front();
            std::snprintf(line, sizeof line, "key to shell: %.3f\n", (readAt - press) * 1000);
            lines += line;
            if (!failure.empty()) continue;
            const double seen = echoAndSeeGlyph(screen, size.ws_col, echoed++);
            if (seen > 0)
                std::snprintf(line, sizeof line, "key to glyph: %.3f\n", (seen - press) * 1000);
            else
                std::snprintf(line, sizeof line, "no glyph: the cell did not change in %ld ms\n",
                              glyphTimeoutMicros / 1000);
            lines += line;
        }
        std::fputs(lines.c_str(), report);
        std::fflush(report);
    }
    return 0;
}
