// The command line's two information options, answered before SDL or the shell starts.
#pragma once

// For "-h" and "--help" prints the usage, for "--version" the version, on standard output, and returns
// true; any other argument is the configuration path and gets false.
bool answerInformationOption(const char* argument);
