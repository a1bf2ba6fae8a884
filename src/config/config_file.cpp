// The INI reader: bytes taken as they are, tab/CR/LF the only white space, names compared ignoring ASCII case.
#include "config/config_file.h"

#include <stdio.h>

#include <algorithm>
#include <exception>

namespace {

bool isWhiteSpace(char c) { return c == '\t' || c == '\r' || c == '\n'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string asciiLowerCase(std::string text) {
    for (char& c : text) c = asciiLower(c);
    return text;
}

bool equalIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

std::string trimEnd(const std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && isWhiteSpace(text[end - 1])) --end;
    return text.substr(0, end);
}

std::string trimBoth(const std::string& text) {
    std::size_t begin = 0;
    while (begin < text.size() && isWhiteSpace(text[begin])) ++begin;
    return trimEnd(text.substr(begin));
}

// A line break is CR, LF or CR LF; returns the position after the break that starts at pos.
std::size_t skipLineBreak(const std::string& text, std::size_t pos) {
    if (pos < text.size() && text[pos] == '\r') {
        ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;
    } else if (pos < text.size() && text[pos] == '\n') {
        ++pos;
    }
    return pos;
}

std::size_t lineEndFrom(const std::string& text, std::size_t pos) {
    while (pos < text.size() && !isLineEnd(text[pos])) ++pos;
    return pos;
}

}  // namespace

bool ConfigFile::load(const std::string& path) {
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return false;
    bool loaded = false;
    try {
        if (fseek(file, 0, SEEK_END) == 0) {
            long length = ftell(file);
            if (length >= 0 && fseek(file, 0, SEEK_SET) == 0) {
                std::string text(static_cast<std::size_t>(length), '\0');
                if (length == 0 || fread(&text[0], 1, text.size(), file) == text.size()) {
                    parse(text);
                    loaded = true;
                }
            }
        }
    } catch (const std::exception&) {
        // Out of memory (or a length no string can hold): the load fails.
        loaded = false;
    }
    fclose(file);
    return loaded;
}

void ConfigFile::parse(const std::string& text) {
    sections.clear();
    sectionIndex.clear();
    Section* current = &sectionNamed("");
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && isWhiteSpace(text[pos])) ++pos;
        if (pos >= text.size()) break;
        std::size_t lineEnd = lineEndFrom(text, pos);
        std::string line = text.substr(pos, lineEnd - pos);
        std::size_t nextLine = skipLineBreak(text, lineEnd);

        if (line[0] == '#' || line[0] == ';') {
            pos = nextLine;
            continue;
        }
        if (line[0] == '[') {
            std::size_t close = line.find(']');
            if (close != std::string::npos) {
                std::size_t nameBegin = 1;
                while (nameBegin < close && isWhiteSpace(line[nameBegin])) ++nameBegin;
                current = &sectionNamed(trimEnd(line.substr(nameBegin, close - nameBegin)));
            }
            pos = nextLine;
            continue;
        }
        std::size_t equals = line.find('=');
        if (equals == std::string::npos || equals == 0) {
            pos = nextLine;
            continue;
        }
        std::string key = trimEnd(line.substr(0, equals));
        std::string value = trimBoth(line.substr(equals + 1));
        if (value.compare(0, 3, "<<<") != 0) {
            current->entries.push_back({key, value});
            pos = nextLine;
            continue;
        }

        // Multi-line value: it starts after the header line's first line-end character and runs to the
        // line break before the first line equal to the tag. The lines themselves begin after the
        // header's whole line break, so the empty stretch inside a CR LF is no line (and no empty tag).
        std::string tag = value.substr(3);
        std::size_t valueBegin = lineEnd < text.size() ? lineEnd + 1 : lineEnd;
        std::size_t lineBegin = skipLineBreak(text, lineEnd);
        std::size_t breakBefore = lineEnd;  // where the line break before lineBegin starts
        bool terminated = false;
        // After the text's last line break there is no further line, not even an empty one.
        while (lineBegin < text.size()) {
            std::size_t end = lineEndFrom(text, lineBegin);
            if (equalIgnoringCase(text.substr(lineBegin, end - lineBegin), tag)) {
                // With the tag line right after the header its break lies before valueBegin: empty.
                std::size_t valueEnd = std::max(breakBefore, valueBegin);
                current->entries.push_back({key, text.substr(valueBegin, valueEnd - valueBegin)});
                pos = skipLineBreak(text, end);
                terminated = true;
                break;
            }
            breakBefore = end;
            lineBegin = skipLineBreak(text, end);
        }
        if (!terminated) return;  // an unterminated value ends the reading; earlier entries stay
    }
}

std::optional<std::string> ConfigFile::getValue(const std::string& section, const std::string& key,
                                                 std::optional<std::string> defaultValue) const {
    if (const Section* found = findSection(section))
        for (const Entry& entry : found->entries)
            if (equalIgnoringCase(entry.key, key)) return entry.value;
    return defaultValue;
}

std::optional<std::vector<std::string>> ConfigFile::getAllValues(const std::string& section,
                                                                 const std::string& key) const {
    const Section* found = findSection(section);
    if (!found) return std::nullopt;
    std::vector<std::string> values;
    for (const Entry& entry : found->entries)
        if (equalIgnoringCase(entry.key, key)) values.push_back(entry.value);
    if (values.empty()) return std::nullopt;
    return values;
}

std::vector<ConfigFile::Entry> ConfigFile::entriesOf(const std::string& section) const {
    const Section* found = findSection(section);
    return found ? found->entries : std::vector<Entry>{};
}

std::vector<std::string> ConfigFile::sectionNames() const {
    std::vector<std::string> names;
    for (const Section& section : sections) names.push_back(section.name);
    return names;
}

const ConfigFile::Section* ConfigFile::findSection(const std::string& name) const {
    auto found = sectionIndex.find(asciiLowerCase(name));
    return found == sectionIndex.end() ? nullptr : &sections[found->second];
}

ConfigFile::Section& ConfigFile::sectionNamed(const std::string& name) {
    auto [place, added] = sectionIndex.emplace(asciiLowerCase(name), sections.size());
    if (added) sections.push_back({name, {}});
    return sections[place->second];
}
