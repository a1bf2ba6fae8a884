// Start-up in its fixed order: configuration, geometry, display and shell, picture, colours, keyboard.
#include "app/startup.h"

#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "config/config_file.h"
#include "config/config.h"
#include "display/display.h"
#include "app/shutdown.h"
#include "input/device_input.h"
#include "input/shift_map.h"
#include "pty/exec_report.h"
#include "pty/shell_watch.h"
#include "sessions/shell_command.h"
#include "vkeyboard/layout_loader.h"

namespace {

void reportFailedShell(const ShellCommand& shell, int execError, Sessions& sessions) {
    if (execError == 0) return;
    fprintf(stderr, "zarnak: cannot start the shell %s: %s\n", shell.program.c_str(), strerror(execError));
    sessions.statusAfterLastShell = 1;
}

}  // namespace

void initDisplayAndShell(const Config& config, Sessions& sessions, Display& display, InputWakeups& wakeups) {
    // First, so that every later exit, the failures below included, runs it.
    endAtExit(sessions);
    drawExitMessageOn(display);
    atexit(exitHandler);
    initVideo(config, display, wakeups);

    const ShellCommand shell = shellCommandOf(config);
    ExecReport report;
    const bool reporting = report.open();
    signal(SIGCHLD, SIG_IGN);
    if (const int error = startShellOf(sessions.at(0), shell, display.geometry.rows, display.geometry.columns,
                                       reporting ? &report : nullptr)) {
        errno = error;
        perror("Unable to forkpty");
        exit(1);
    }
    // The screen shows the child's message as ever; the program's end reports it too.
    if (reporting) reportFailedShell(shell, report.execError(), sessions);
    watchShells(sessions.shellPids());
}

Config readSettings(int argc, char** argv, ConfigFile& file) {
    const char* path = argc > 1 ? argv[1] : "zarnak.ini";
    // An unreadable file leaves the reader empty: every key takes its default and the shell still runs.
    if (!file.load(path)) printf("Failed to open config file.\n");
    return readConfig(file);
}

void runStartup(const Config& config, const ConfigFile& file, DeviceInput& input, Display& display,
                InputWakeups& wakeups) {
    Sessions& sessions = *input.sessions;
    applyGeneralSettings(config, sessions, display);
    initDisplayAndShell(config, sessions, display, wakeups);
    loadBackgroundPicture(config, display);
    applyColourSettings(config, sessions, display);
    // Without SECTIONS "count" the reading ends here: no keyboard and an empty shift map.
    bool layoutGoesOn = !config.vkeyboard || loadKeyboardLayoutFirstStage(input.onScreen, file, config, display);
    if (layoutGoesOn) {
        buildShiftMap(input.shiftMap, file);
        if (config.vkeyboard) loadKeyboardLayoutSecondStage(input.onScreen, file, display);
    }
}
