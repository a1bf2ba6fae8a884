// The shell's program and environment made from the configuration, before the fork.
#include "sessions/shell_command.h"

#include <string>
#include <vector>

namespace {

// Replaces the entry of the same name, so the later of two stands in the earlier's place; else appends.
void setEntry(std::vector<std::string>& environment, const std::string& name, const std::string& value) {
    const std::string prefix = name + "=";
    for (std::string& entry : environment)
        if (entry.compare(0, prefix.size(), prefix) == 0) {
            entry = prefix + value;
            return;
        }
    environment.push_back(prefix + value);
}

}  // namespace

ShellCommand shellCommandOf(const Config& config) {
    ShellCommand command;
    if (config.shell) command.program = *config.shell;
    // The emulation draws UTF-8: programs in the POSIX locale would print their names and texts escaped.
    if (config.consoleEmulation) command.environment.push_back("LANG=C.UTF-8");
    for (const auto& [name, value] : config.environment) setEntry(command.environment, name, value);
    return command;
}
