// The stand-in shell of bench/box_key_latency.sh, exec'd by the box's shell so that its parent is zarnak. It
// first counts zarnak's voluntary context switches over 5 s with nothing typed, then times each key and
// button press from the kernel's timestamp of its event (every /dev/input/event device is read, each reader
// has its own copy) to the moment it reads the press's byte from its terminal. Its lines go to zarnak's
// standard output, the serial console: "idle: N switches in 5 s", "ready", then "key to shell: MS" a press.
#include <fcntl.h>
#include <linux/input.h>
#include <poll.h>
#include <sys/time.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int idleSeconds = 5;

long voluntarySwitches(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(line.find(':') + 1));
    return -1;
}

double secondsOf(const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; }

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

    std::vector<pollfd> watched{{STDIN_FILENO, POLLIN, 0}};
    for (int n = 0; n < 16; ++n) {
        const int fd = open(("/dev/input/event" + std::to_string(n)).c_str(), O_RDONLY | O_NONBLOCK);
        if (fd >= 0) watched.push_back({fd, POLLIN, 0});
    }
    std::fprintf(report, "ready\n");
    std::fflush(report);

    std::deque<double> pressed;  // the kernel's times of presses whose byte has not come yet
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
        timeval now;
        gettimeofday(&now, nullptr);  // the clock of the events' timestamps
        for (ssize_t b = 0; b < count && !pressed.empty(); ++b) {
            std::fprintf(report, "key to shell: %.3f\n", (secondsOf(now) - pressed.front()) * 1000);
            pressed.pop_front();
        }
        std::fflush(report);
    }
    return 0;
}
