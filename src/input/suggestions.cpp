// Suggestions for the word being typed.
#include "input/suggestions.h"

#include <algorithm>

#include "display/renderer.h"
#include "input/device_input.h"
#include "sessions/candidates.h"
#include "sessions/shell_command.h"

namespace {

// The PATH the shells are given: the last entry of that name wins, as the environment is made.
std::string shellPath(const Config& config) {
    std::string path;
    for (const std::string& entry : shellCommandOf(config).environment)
        if (entry.compare(0, 5, "PATH=") == 0) path = entry.substr(5);
    return path;
}

const std::vector<std::string>& programsOf(Suggestions& suggestions, const Config& config) {
    if (!suggestions.programsRead) {
        suggestions.programs = programsOnPath(shellPath(config));
        suggestions.programsRead = true;
    }
    return suggestions.programs;
}

// One word typed further or taken back: one starts with the other, and neither is empty.
bool sameWord(const std::string& now, const std::string& before) {
    if (now.empty() || before.empty()) return false;
    const std::size_t shorter = std::min(now.size(), before.size());
    return now.compare(0, shorter, before, 0, shorter) == 0;
}

}  // namespace

void noteTyped(DeviceInput& input, std::size_t from, const Config& config) {
    if (!config.suggest) return;
    Session& shown = input.sessions->shown();
    if (shown.queue.size() > from) shown.typedWord.take(shown.queue.data() + from, shown.queue.size() - from);
    if (input.suggestions.taken) shown.typedWord.end();
    input.suggestions.taken = false;
}

void refreshSuggestions(DeviceInput& input, const Config& config, Display& display) {
    if (!config.suggest) return;
    Suggestions& suggestions = input.suggestions;
    Session& shown = input.sessions->shown();
    const std::string& word = shown.typedWord.text();
    if (shown.terminal.get() == suggestions.terminal && word == suggestions.word) return;
    // A folder of many names is read and sorted once a word, not at each of its keys: again when another
    // word began since (several keys may come between two looks).
    if (shown.terminal.get() != suggestions.terminal || !sameWord(word, suggestions.word))
        suggestions.folderNames = word.empty() ? std::vector<std::string>() : namesInFolder(foregroundFolder(shown.master));
    suggestions.terminal = shown.terminal.get();
    suggestions.word = word;
    suggestions.marked = 0;
    suggestions.candidates.clear();
    if (!word.empty() && shown.terminal)
        suggestions.candidates =
            candidatesFor(word, *shown.terminal, programsOf(suggestions, config), suggestions.folderNames);
    showSuggestions(display, suggestions.candidates, 0);
}

bool takeSuggestion(DeviceInput& input, int index, const Config& config, Display& display) {
    if (!config.suggest) return false;
    refreshSuggestions(input, config, display);
    Suggestions& suggestions = input.suggestions;
    if (index < 0) index = suggestions.marked;
    if (index >= static_cast<int>(suggestions.candidates.size())) return false;
    const std::string& candidate = suggestions.candidates[index];
    input.sessions->shown().queue.type(candidate.substr(suggestions.word.size()));
    suggestions.taken = true;
    // Held, it takes once: the next candidate is for another word.
    input.repeat.event.type = 0;
    return true;
}

bool markNextSuggestion(DeviceInput& input, const Config& config, Display& display) {
    if (!config.suggest) return false;
    refreshSuggestions(input, config, display);
    const Terminal* shown = input.sessions->shownTerminal();
    const int count = shownSuggestionCount(display);
    if (!shown || shown->viewRowsBack() > 0 || count == 0) return false;
    Suggestions& suggestions = input.suggestions;
    suggestions.marked = (suggestions.marked + 1) % count;
    showSuggestions(display, suggestions.candidates, suggestions.marked);
    return true;
}

bool tapSuggestion(DeviceInput& input, int x, int y, const Config& config, Display& display) {
    if (!config.suggest) return false;
    const CellGeometry& cells = display.geometry;
    const int index = suggestionAt(display, y / cells.charHeight, x / cells.charWidth);
    return index >= 0 && takeSuggestion(input, index, config, display);
}
