// Usage and version: the only arguments that are not a configuration path.
#include "app/command_line.h"

#include <string>
#include <vector>

#include <stdio.h>
#include <string.h>

#include "config/config_check.h"
#include "config/config_file.h"
#include "display/picture.h"

#ifndef ZARNAK_VERSION
#error "ZARNAK_VERSION must give the version, as the build defines it"
#endif

namespace {

// Ends in its own newline, since fputs adds none.
const char usage[] =
    "Usage: zarnak [CONFIGURATION-FILE]\n"
    "       zarnak --check [CONFIGURATION-FILE]\n"
    "       zarnak -h | --help | --version\n"
    "\n"
    "A full-screen terminal for a 320x240 handheld: runs /bin/ash on a pseudo-terminal of its own, drawn\n"
    "with bitmap fonts, with an on-screen keyboard for the joystick and the touch screen.\n"
    "\n"
    "CONFIGURATION-FILE  the INI file to read; without it, zarnak.ini in the working directory.\n"
    "                    Further arguments are ignored.\n"
    "  --check           say what zarnak would make of the configuration file: every key it does\n"
    "                    not know, every value it cannot use and what it takes instead, a picture it\n"
    "                    cannot load; status 0 when there is nothing to say\n"
    "  -h, --help        show this help and exit\n"
    "  --version         show the version and exit\n"
    "\n"
    "The controls and every configuration key are described in README.md at the top of zarnak's\n"
    "source tree; the sample zarnak.ini explains each key in a comment.\n";

}  // namespace

// Compares whole strings, so "--helpme" gets false, and so does "--check", which answerCheckOption
// handles. The argument must not be null, as strcmp reads it at once.
bool answerInformationOption(const char* argument) {
    if (strcmp(argument, "-h") == 0 || strcmp(argument, "--help") == 0) {
        fputs(usage, stdout);
        return true;
    }
    if (strcmp(argument, "--version") == 0) {
        // The version has to be defined as a string literal, because %s prints it.
        printf("zarnak %s\n", ZARNAK_VERSION);
        return true;
    }
    return false;
}

// An absent result means the check was not asked for, which keeps it apart from status 0. The
// count is tested first because argv[1] is null when there are no arguments.
std::optional<int> answerCheckOption(int argc, char** argv) {
    if (argc < 2 || strcmp(argv[1], "--check") != 0) return std::nullopt;
    // With "zarnak --check my.ini" argc is 3 and argv[2] is the path; with argc 2 the default name
    // is taken from the working directory.
    const char* path = argc > 2 ? argv[2] : "zarnak.ini";
    ConfigFile file;
    if (!file.load(path)) {
        printf("%s: cannot be read, every key would take its default\n", path);
        return 1;
    }
    std::vector<std::string> lines = checkConfig(file);
    // The picture's problem is added after checkConfig's lines; a missing key adds nothing, and an
    // empty error text means there is nothing to report.
    if (const auto picture = file.getValue("COLORS", "background")) {
        const std::string error = pictureProblem(*picture);
        if (!error.empty())
            lines.push_back("[COLORS] background=" + *picture + ": cannot be loaded (" + error + "), black instead");
    }
    for (const std::string& line : lines) printf("%s\n", line.c_str());
    // The status follows the lines printed: one unknown key and one unloadable picture give two
    // lines and status 1.
    return lines.empty() ? 0 : 1;
}
