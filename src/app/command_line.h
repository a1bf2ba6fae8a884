// The command line's two information options, answered before SDL or the shell starts.
#pragma once

#include <optional>

// For "-h" and "--help" prints the usage, for "--version" the version, on standard output, and returns
// true; any other argument is the configuration path and gets false.
bool answerInformationOption(const char* argument);
// For "--check" prints, one line each, what start-up would make of the configuration file after it
// (zarnak.ini without one): keys it does not know or finds out of place, values it cannot use and what it
// takes instead, a picture it cannot load. The status to end with: 0 when there is nothing to say, else 1;
// absent for any other first argument.
std::optional<int> answerCheckOption(int argc, char** argv);
