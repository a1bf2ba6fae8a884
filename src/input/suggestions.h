// Suggestions for the word being typed to the shown session's shell: the candidates, the mark, and
// taking one, which types its rest as if its keys had been pressed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "config/config.h"
#include "display/display.h"
#include "terminal/terminal.h"

struct DeviceInput;

struct Suggestions {
    std::vector<std::string> programs;  // in the shells' PATH, read at the first need
    bool programsRead = false;
    const Terminal* terminal = nullptr;  // of the session the candidates were found for
    std::string word;                    // the word they were found for
    std::vector<std::string> folderNames;  // in the shell's folder, read once a word starts
    std::vector<std::string> candidates;
    int marked = 0;
    bool taken = false;  // a take typed a rest: the word ends once the bytes are noted
};

// The bytes one event put into the shown session's queue from waiting byte number from on, noted in that
// session's word being typed.
void noteTyped(DeviceInput& input, std::size_t from, const Config& config);
// The candidates and the strip brought up to the shown session's word being typed.
void refreshSuggestions(DeviceInput& input, const Config& config, Display& display);
// Types the rest of candidate number index (the marked one when -1); false, typing nothing, when there
// is none such.
bool takeSuggestion(DeviceInput& input, int index, const Config& config, Display& display);
// Moves the mark to the next candidate the strip shows, round to the first; false when none shows.
bool markNextSuggestion(DeviceInput& input, const Config& config, Display& display);
// A touch at a screen pixel on a candidate of the strip takes it; false when it is on none.
bool tapSuggestion(DeviceInput& input, int x, int y, const Config& config, Display& display);
