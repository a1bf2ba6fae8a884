/*
 * Turns a configuration text into the running state a benchmark needs. benchConfig sends the text
 * through a temporary file, so the program's own reader parses it. makeBenchSessions then applies
 * the settings in dependent steps: the geometry sizes the text layer, and the colour step fills
 * that layer and starts the first terminal.
 */
#include "support/bench_sessions.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "app/apply_settings.h"
#include "app/input_wakeup.h"
#include "app/video_setup.h"
#include "config/config_file.h"
#include "display/display.h"
#include "display/surfaces.h"
#include "sessions/sessions.h"
#include "sessions/shell_output.h"

namespace {

// A pseudo-terminal's master, its slave kept open as a shell's would be.
int openMaster() {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    // Granting and unlocking must come before the slave can be opened. Its descriptor is not
    // stored, so it stays open until the process ends.
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || open(ptsname(master), O_RDWR | O_NOCTTY) < 0)
        abort();
    return master;
}

}  // namespace

Config benchConfig(const std::string& text) {
    char path[] = "/tmp/zarnak_bench_XXXXXX";
    const int file = mkstemp(path);
    if (file < 0 || write(file, text.data(), text.size()) != static_cast<ssize_t>(text.size())) abort();
    close(file);
    ConfigFile config;
    config.load(path);
    unlink(path);
    return readConfig(config);
}

void makeBenchSessions(const Config& settings, int count, bool masters, Sessions& sessions, Display& display) {
    // The 0 lets a driver already set in the environment win.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    applyGeneralSettings(settings, sessions, display);
    InputWakeups unwatched;  // no loop waits in a benchmark
    if (!display.surfaces.screenSurface) initVideo(settings, display, unwatched);
    if (display.surfaces.textLayer) SDL_FreeSurface(display.surfaces.textLayer);
    display.surfaces.textLayer = createTextLayer(display.geometry);
    applyColourSettings(settings, sessions, display);
    // Starts at 1 because applyColourSettings has already started session 0's terminal.
    for (int index = 1; index < count; ++index) makeScreenOf(sessions.at(index), settings, display.geometry.cells());
    if (masters)
        for (int index = 0; index < count; ++index) sessions.at(index).master = openMaster();
}
