// A session's terminal and the start of its shell.
#include "sessions/session.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/ioctl.h>

#include "basic/output_interpreter.h"
#include "console/colours.h"
#include "console/console_interpreter.h"
#include "pty/pty.h"

static_assert(configuredColours == paletteSize, "a configured colour for every palette entry");

std::unique_ptr<Terminal> newTerminal(const Config& config, Geometry cells) {
    auto t = std::make_unique<Terminal>(cells, config.defaultFgColour, config.defaultBgColour,
                                        config.scrollbackRows);
    t->consoleEmulation = config.consoleEmulation;
    return t;
}

std::unique_ptr<Interpreter> newInterpreter(const Config& config, Terminal& t) {
    if (!config.consoleEmulation) return std::make_unique<BasicInterpreter>();
    int configured[paletteSize];
    for (int entry = 0; entry < paletteSize; ++entry)
        configured[entry] = config.paletteColours[entry].value_or(consolePalette[entry]);
    auto console = std::make_unique<ConsoleInterpreter>(configured);
    console->start(t);
    return console;
}

void makeScreenOf(Session& session, const Config& config, Geometry cells) {
    session.terminal = newTerminal(config, cells);
    session.interpreter = newInterpreter(config, *session.terminal);
}

int startShellOf(Session& session, const ShellCommand& shell, int rows, int columns, ExecReport* report) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    int master = -1;
    const int pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == -1) return errno != 0 ? errno : EAGAIN;
    if (pid == 0) startShell(shell, report);
    // A queue larger than the pty can take must not block the loop in write().
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    session.master = master;
    session.pid = pid;
    return 0;
}
