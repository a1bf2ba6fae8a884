// Candidates for the word being typed: words on the screen and in the history, programs in PATH, names
// in the shell's folder.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "terminal/terminal.h"

// More than a row of the widest font shows.
constexpr std::size_t mostCandidates = 40;

// The names of the executable files in each folder of a PATH value ("/bin:/usr/bin"), in PATH's order,
// each folder's sorted.
std::vector<std::string> programsOnPath(const std::string& path);
// The names in a folder, sorted, without "." and ".."; none when it cannot be read.
std::vector<std::string> namesInFolder(const std::string& folder);
// The folder of the process in the foreground of a pseudo-terminal (its /proc/PID/cwd), or "" when there
// is none to read.
std::string foregroundFolder(int master);

// The candidates for word, best first and without repeats, at most most of them: the words of the screen
// from its last row up, then those of the history from its newest row back (as the selection takes
// words), then programs, then folderNames; each starts with word and is longer. None for an empty word.
std::vector<std::string> candidatesFor(const std::string& word, const Terminal& t,
                                       const std::vector<std::string>& programs,
                                       const std::vector<std::string>& folderNames,
                                       std::size_t most = mostCandidates);
