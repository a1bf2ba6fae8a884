// Start-up in its fixed order: configuration, geometry, display and shell, picture, colours, keyboard.
#include "app/startup.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>

#include "config/config_file.h"
#include "config/config.h"
#include "display/display.h"
#include "app/sessions.h"
#include "app/shell_command.h"
#include "app/shutdown.h"
#include "input/device_input.h"
#include "input/shift_map.h"
#include "pty/exec_report.h"
#include "pty/pty.h"
#include "vkeyboard/layout_loader.h"

namespace {

void reportFailedShell(const ShellCommand& shell, int execError) {
    if (execError == 0) return;
    fprintf(stderr, "zarnak: cannot start the shell %s: %s\n", shell.program.c_str(), strerror(execError));
    statusAfterLastShell = 1;
}

}  // namespace

void initDisplayAndShell(const Config& config, Display& display) {
    // First, so that every later exit, the failures below included, runs it.
    drawExitMessageOn(display);
    atexit(exitHandler);
    initVideo(config, display);

    winsize size{};
    size.ws_row = static_cast<unsigned short>(display.geometry.rows);
    size.ws_col = static_cast<unsigned short>(display.geometry.columns);
    const ShellCommand shell = shellCommandOf(config);
    ExecReport report;
    const bool reporting = config.reportFailures && report.open();
    signal(SIGCHLD, SIG_IGN);
    int pid = forkpty(&ptyMaster, nullptr, nullptr, &size);
    if (pid == -1) {
        perror("Unable to forkpty");
        exit(1);
    }
    if (pid == 0) startShell(shell, reporting ? &report : nullptr);
    // The screen shows the child's message as ever; the program's end reports it too.
    if (reporting) reportFailedShell(shell, report.execError());
    // A queue larger than the pty can take must not block the loop in write().
    fcntl(ptyMaster, F_SETFL, fcntl(ptyMaster, F_GETFL) | O_NONBLOCK);
    watchShell(pid);
}

Config readSettings(int argc, char** argv, ConfigFile& file) {
    const char* path = argc > 1 ? argv[1] : "zarnak.ini";
    // An unreadable file leaves the reader empty: every key takes its default and the shell still runs.
    if (!file.load(path)) printf("Failed to open config file.\n");
    return readConfig(file);
}

void runStartup(const Config& config, const ConfigFile& file, DeviceInput& input, Display& display) {
    applyGeneralSettings(config, display);
    input.countRunningShells = runningShellCount;
    initDisplayAndShell(config, display);
    loadBackgroundPicture(config, display);
    applyColorSettings(config, display);
    // Without SECTIONS "count" the reading ends here: no keyboard and an empty shift map.
    bool layoutGoesOn = !config.vkeyboard || loadKeyboardLayoutFirstStage(input.onScreen, file, config, display);
    if (layoutGoesOn) {
        buildShiftMap(input.shiftMap, file);
        if (config.vkeyboard) loadKeyboardLayoutSecondStage(input.onScreen, file, display);
    }
}
