// The INI reader: sections of (key, value) entries in file order, names compared ignoring ASCII case.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class ConfigFile {
public:
    // Reads and parses the whole file; false when it cannot be opened, sized or read in full.
    bool load(const std::string& path);
    // Parses text already in memory, as load does with the file's bytes.
    void parse(const std::string& text);

    // The value of the first entry with this key, else the caller's default (which may be absent).
    std::optional<std::string> getValue(const std::string& section, const std::string& key,
                                        std::optional<std::string> defaultValue = std::nullopt) const;
    // Every value of the key in file order; absent when the section or the key is absent.
    std::optional<std::vector<std::string>> getAllValues(const std::string& section,
                                                         const std::string& key) const;

    struct Entry {
        std::string key;
        std::string value;
    };
    // Every entry of the section in file order, keys as written; empty when the section is absent.
    std::vector<Entry> entriesOf(const std::string& section) const;
    // The sections in the order they first appear, named as first written ("" for entries before any header).
    std::vector<std::string> sectionNames() const;

private:
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    const Section* findSection(const std::string& name) const;
    Section& sectionNamed(const std::string& name);

    std::vector<Section> sections;
    // Where each section is in sections, by its name in lower case: a header finds its section at once.
    std::unordered_map<std::string, std::size_t> sectionIndex;
};
