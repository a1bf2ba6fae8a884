// zarnak: a full-screen terminal for a small handheld.
#include <utility>

#include "app/command_line.h"
#include "app/input_wakeup.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "display/display.h"
#include "input/device_input.h"

int main(int argc, char** argv) {
    if (argc > 1 && answerInformationOption(argv[1])) return 0;
    if (const std::optional<int> status = answerCheckOption(argc, argv)) return *status;
    // The one Config, read once; every subsystem gets it from here by const reference.
    ConfigFile file;
    const Config config = readSettings(argc, argv, file);
    // Every session, and the one input state of the device with the on-screen keyboard, reaching the shown
    // session through them; both passed on by reference.
    Sessions sessions;
    DeviceInput input(sessions);
    // The one display, kept for the program's life: every exit draws its message on it.
    Display display;
    // The input descriptors that wake the loop, found as the video starts.
    InputWakeups wakeups;
    runStartup(config, file, input, display, wakeups);
    mainLoop(config, input, display, std::move(wakeups));
}
