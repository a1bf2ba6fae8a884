// Usage and version: the only arguments that are not a configuration path.
#include "app/command_line.h"

#include <stdio.h>
#include <string.h>

#ifndef ZARNAK_VERSION
#error "ZARNAK_VERSION must give the version, as the build defines it"
#endif

namespace {

// Printed with fputs, which adds no newline and reads no format, so the text ends in its own
// newline and a percent sign needs no doubling.
const char usage[] =
    "Usage: zarnak [CONFIGURATION-FILE]\n"
    "       zarnak -h | --help | --version\n"
    "\n"
    "A full-screen terminal for a 320x240 handheld: runs /bin/ash on a pseudo-terminal of its own, drawn\n"
    "with bitmap fonts, with an on-screen keyboard for the joystick and the touch screen.\n"
    "\n"
    "CONFIGURATION-FILE  the INI file to read; without it, zarnak.ini in the working directory.\n"
    "                    Further arguments are ignored.\n"
    "  -h, --help        show this help and exit\n"
    "  --version         show the version and exit\n"
    "\n"
    "The controls and every configuration key are described in README.md at the top of zarnak's\n"
    "source tree; the sample zarnak.ini explains each key in a comment.\n";

}  // namespace

// The argument must not be null, as strcmp reads it at once; main calls this only when argc > 1,
// and only for argv[1].
bool answerInformationOption(const char* argument) {
    if (strcmp(argument, "-h") == 0 || strcmp(argument, "--help") == 0) {
        fputs(usage, stdout);
        return true;
    }
    if (strcmp(argument, "--version") == 0) {
        // The %s needs ZARNAK_VERSION to be a quoted string, not a bare number.
        printf("zarnak %s\n", ZARNAK_VERSION);
        return true;
    }
    // Matches are whole and case-sensitive, so "--Help" ends here too and main goes on to
    // readSettings.
    return false;
}
