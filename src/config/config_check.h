// A configuration read as start-up reads it, and what start-up would make of it said in words.
#pragma once

#include <string>
#include <vector>

class ConfigFile;

// One line for each key zarnak does not know or finds out of place, each value it cannot use (with what it
// takes instead) and each keyboard section or key it would skip; none for a file it takes as written. The
// picture is not looked at here.
std::vector<std::string> checkConfig(const ConfigFile& file);
