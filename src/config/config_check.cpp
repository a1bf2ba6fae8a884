// The configuration's keys and values against what start-up reads, in the same rules.
#include "config/config_check.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "config/config.h"
#include "config/config_file.h"

namespace {

// Folds ASCII letters only, as ConfigFile does when it compares names, so a lookup in kinds
// matches the same spellings as the file's own section lookup.
std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The kinds of section and the keys each one has.
enum class Kind { general, colors, sections, usbKeyboard, environment, keyboardSection, button, character };

// The tables hold lower-case names because callers lower a key before isKeyOf, which compares
// exactly. A key newly read at start-up has to be added here too, or it is reported as unknown.
constexpr std::string_view generalKeys[] = {
    "vkeyboard", "usbkeyboard", "term_size", "switch_keys", "touchtype", "emulation", "scrollback", "wake_on_input",
    "copypaste", "zoom", "sessions", "confirmquit", "latchkeys", "suggest", "scale", "shell"};
constexpr std::string_view colorsKeys[] = {"background",   "bgcolor",     "fgcolor",     "cursorcolor",
                                           "shiftbgcolor", "shiftfgcolor", "ctrlbgcolor", "ctrlfgcolor",
                                           "altbgcolor",   "altfgcolor"};
constexpr std::string_view sectionsKeys[] = {"count", "section"};
constexpr std::string_view usbKeyboardKeys[] = {"key"};
constexpr std::string_view keyboardSectionKeys[] = {"sectionid", "rows", "cols", "button", "inplaceof"};
constexpr std::string_view buttonKeys[] = {"row",   "col",        "sectionrow", "sectioncol", "bgcolor",   "fgcolor",
                                           "value", "label",      "shiftvalue", "shiftlabel", "ctrlvalue", "ctrllabel"};
constexpr std::string_view characterKeys[] = {"shiftvalue"};

// The keys of each kind, in the order of Kind; COLORS' "color0" to "color15" are told apart by colourEntryKey.
struct KindKeys {
    Kind kind;
    const std::string_view* keys;
    std::size_t count;
};

// Kind::environment has no row: isKeyOf would answer false for it, so checkKeys returns before
// asking.
constexpr KindKeys keysOfKinds[] = {
    {Kind::general, generalKeys, std::size(generalKeys)},
    {Kind::colors, colorsKeys, std::size(colorsKeys)},
    {Kind::sections, sectionsKeys, std::size(sectionsKeys)},
    {Kind::usbKeyboard, usbKeyboardKeys, std::size(usbKeyboardKeys)},
    {Kind::keyboardSection, keyboardSectionKeys, std::size(keyboardSectionKeys)},
    {Kind::button, buttonKeys, std::size(buttonKeys)},
    {Kind::character, characterKeys, std::size(characterKeys)},
};

// The comparison is with the exact text built from each number: "color7" is a key, "color07" and
// "color16" are not.
bool colourEntryKey(const std::string& key) {
    for (int entry = 0; entry < configuredColours; ++entry)
        if (key == "color" + std::to_string(entry)) return true;
    return false;
}

bool isKeyOf(const KindKeys& kindKeys, const std::string& key) {
    if (kindKeys.kind == Kind::colors && colourEntryKey(key)) return true;
    const std::string_view* end = kindKeys.keys + kindKeys.count;
    return std::find(kindKeys.keys, end, key) != end;
}

bool isKeyOf(Kind kind, const std::string& key) {
    for (const KindKeys& kindKeys : keysOfKinds)
        if (kindKeys.kind == kind) return isKeyOf(kindKeys, key);
    return false;
}

const char* nameOf(Kind kind) {
    switch (kind) {
        case Kind::general: return "GENERAL";
        case Kind::colors: return "COLORS";
        case Kind::sections: return "SECTIONS";
        case Kind::usbKeyboard: return "USBKEYBOARD";
        case Kind::environment: return "ENVIRONMENT";
        case Kind::keyboardSection: return "a keyboard section";
        case Kind::button: return "a key's section";
        case Kind::character: return "a character's section";
    }
    return "";
}

// A whole decimal number, as the counts are read; absent otherwise.
std::optional<long> wholeNumber(const std::string& value) {
    char* end = nullptr;
    // strtol sets errno on a range error but does not clear it on success, so an old ERANGE would
    // make a good number look absent.
    errno = 0;
    const long number = strtol(value.c_str(), &end, 10);
    // Without digits end stays at the start of the text, where *end is already a character other
    // than the terminator; only the empty string needs a test of its own.
    if (value.empty() || *end != '\0' || errno == ERANGE) return std::nullopt;
    return number;
}

// Gathers complaints about one configuration into lines. It keeps a reference to the file, which
// must outlive it.
class Checker {
public:
    explicit Checker(const ConfigFile& checked) : file(checked) {}

    std::vector<std::string> run() {
        // Has to come first: checkKeys looks each section up in kinds, and with the map empty it
        // would report every section that has entries as named by nothing.
        classifySections();
        for (const std::string& name : file.sectionNames()) checkKeys(name);
        checkGeneral();
        checkColours();
        checkLayout();
        // A key named by two sections is said once.
        std::vector<std::string> once;
        // The set only remembers what was said; the vector keeps the lines in the order they were
        // first said.
        std::set<std::string> seen;
        for (const std::string& line : lines)
            if (seen.insert(line).second) once.push_back(line);
        return once;
    }

private:
    void say(const std::string& line) { lines.push_back(line); }

    // Every section by the kinds it is read as: the fixed ones by name, the others by the values naming them.
    void classifySections() {
        kinds["general"].insert(Kind::general);
        kinds["colors"].insert(Kind::colors);
        kinds["sections"].insert(Kind::sections);
        kinds["usbkeyboard"].insert(Kind::usbKeyboard);
        kinds["environment"].insert(Kind::environment);
        // The sets let one name have several kinds: a section that is both a button and a
        // USBKEYBOARD key gets both, and checkKeys then accepts the keys of either.
        for (const std::string& section : valuesOf("SECTIONS", "section")) {
            kinds[lower(section)].insert(Kind::keyboardSection);
            for (const std::string& button : valuesOf(section, "button")) kinds[lower(button)].insert(Kind::button);
        }
        for (const std::string& key : valuesOf("USBKEYBOARD", "key")) kinds[lower(key)].insert(Kind::character);
    }

    std::vector<std::string> valuesOf(const std::string& section, const std::string& key) const {
        // A missing section and a missing key both become an empty list, so the loops over the
        // result simply do not run.
        return file.getAllValues(section, key).value_or(std::vector<std::string>{});
    }

    void checkKeys(const std::string& section) {
        const std::vector<ConfigFile::Entry> entries = file.entriesOf(section);
        if (entries.empty()) return;
        // ConfigFile files the entries that precede the first header under the empty name, which
        // is why that name is handled before the lookup in kinds.
        if (section.empty()) {
            for (const ConfigFile::Entry& entry : entries)
                say(entry.key + "=" + entry.value + ": before any [SECTION] header, not read");
            return;
        }
        const auto found = kinds.find(lower(section));
        if (found == kinds.end()) {
            say("[" + section + "]: no SECTIONS section, button or USBKEYBOARD key names it, not read");
            return;
        }
        if (found->second.count(Kind::environment)) return;  // any name is the shell's to know
        for (const ConfigFile::Entry& entry : entries) {
            const std::string key = lower(entry.key);
            bool known = false;
            // One kind that has the key is enough. In a section that is only a character's,
            // "shiftvalue" passes and "row" is reported.
            for (Kind kind : found->second) known = known || isKeyOf(kind, key);
            if (!known) say("[" + section + "] " + entry.key + ": " + whereTheKeyBelongs(key));
        }
    }

    static std::string whereTheKeyBelongs(const std::string& key) {
        // The first row of keysOfKinds that has the key decides the wording: a stray "bgcolor" in
        // GENERAL is called a key of COLORS, though buttons have one too.
        for (const KindKeys& kindKeys : keysOfKinds)
            if (isKeyOf(kindKeys, key))
                return std::string("a key of ") + nameOf(kindKeys.kind) + ", out of place here, not read";
        // The reader trims tabs and line ends from a key but not spaces, so "zoom = true" arrives
        // with the key "zoom " and matches nothing.
        if (!key.empty() && key.back() == ' ') return "not a key zarnak knows (the space before \"=\" is part of it)";
        return "not a key zarnak knows";
    }

    std::optional<std::string> general(const char* key) const { return file.getValue("GENERAL", key); }

    void checkFlag(const char* key, bool absentMeans) {
        const std::optional<std::string> value = general(key);
        // Start-up compares with "true" exactly, so "True", "1" and an empty value all count as
        // false. For a flag that is true when absent this turns it off, hence the added hint.
        if (!value || *value == "true" || *value == "false") return;
        say(std::string(key) + "=" + *value + ": neither true nor false, taken as false" +
            (absentMeans ? " (absent it is true)" : ""));
    }

    // A count read as a whole number within [least, most]; anything else said with what it gives.
    void checkCount(const char* key, long least, long most, const std::string& taken) {
        // The caller passes in taken the outcome worked out by start-up's own function, so the
        // message and the running program agree on the number. An absent key is silent, an empty
        // value is not a number.
        const std::optional<std::string> value = general(key);
        if (!value) return;
        const std::optional<long> number = wholeNumber(*value);
        const std::string given = std::string(key) + "=" + *value + ": ";
        if (!number)
            say(given + "not a number, " + taken);
        else if (*number < least)
            say(given + "below " + std::to_string(least) + ", " + taken);
        else if (*number > most)
            say(given + "more than " + std::to_string(most) + ", " + taken);
    }

    void checkGeneral() {
        for (const char* flag : {"switch_keys", "touchtype", "copypaste", "zoom", "confirmquit", "latchkeys", "suggest"})
            checkFlag(flag, false);
        for (const char* flag : {"vkeyboard", "wake_on_input"}) checkFlag(flag, true);
        // The font named follows atoi, as start-up reads the value: "2x" is reported with the 4x6
        // font, "big" becomes 0 and is reported with 6x10.
        if (const auto value = general("term_size"); value && *value != "1" && *value != "2")
            say("term_size=" + *value + ": neither 1 nor 2, the " + (atoi(value->c_str()) == 2 ? "4x6" : "6x10") + " font");
        if (const auto value = general("emulation"); value && *value != "linux" && *value != "basic")
            say("emulation=" + *value + ": not linux, the basic interpreter");
        const int rows = scrollbackRowsOf(general("scrollback") ? general("scrollback")->c_str() : nullptr);
        // The least is 0, so "0" is accepted silently as no history. "-5" is below 0 with no
        // history, and "25000" is more than 10000 with 10000 rows.
        checkCount("scrollback", 0, mostHistoryRows, rows == 0 ? "no history" : std::to_string(rows) + " rows");
        const int sessions = sessionsOf(general("sessions") ? general("sessions")->c_str() : nullptr);
        // Here the least is 1: "0" is reported as below 1 with 1 session, "9" as more than 6 with
        // 6 sessions.
        checkCount("sessions", 1, mostSessions, std::to_string(sessions) + (sessions == 1 ? " session" : " sessions"));
        const int scale = scaleOf(general("scale") ? general("scale")->c_str() : nullptr);
        checkCount("scale", 1, largestScale, "scale " + std::to_string(scale));
        if (const auto shell = general("shell")) {
            // Emptiness is tested before access because an empty shell is replaced by the default
            // and so needs no program at that path.
            if (shell->empty())
                say("shell=: empty, /bin/ash");
            else if (access(shell->c_str(), X_OK) != 0)
                say("shell=" + *shell + ": cannot be run (" + strerror(errno) + "), no shell would start");
        }
    }

    void checkColour(const std::string& section, const std::string& key, const std::string& value) {
        // Serves both COLORS and the buttons. The number shown for unusable text is what atoi
        // makes of it: "12abc" is reported with 12, "red" with 0.
        const std::optional<long> number = wholeNumber(value);
        const std::string given = "[" + section + "] " + key + "=" + value + ": ";
        if (!number)
            say(given + "not a number, " + std::to_string(atoi(value.c_str())));
        else if (*number < 0 || *number > 65535)
            say(given + "not a colour from 0 to 65535");
    }

    void checkColours() {
        // Walks the entries instead of calling getValue, so a repeated colour key has each of its
        // values checked. The background is left out because its value is no number.
        for (const ConfigFile::Entry& entry : file.entriesOf("COLORS"))
            if (lower(entry.key) != "background" && isKeyOf(Kind::colors, lower(entry.key)))
                checkColour("COLORS", entry.key, entry.value);
    }

    void checkNumber(const std::string& section, const char* key) {
        // Absence is not reported here; callers for which a key is required say so themselves, and
        // for "count" and "inplaceof" silence is right.
        const std::optional<std::string> value = file.getValue(section, key);
        if (value && !wholeNumber(*value))
            say("[" + section + "] " + key + "=" + *value + ": not a number, " + std::to_string(atoi(value->c_str())));
    }

    void checkLayout() {
        checkNumber("SECTIONS", "count");
        for (const std::string& section : valuesOf("SECTIONS", "section")) {
            // Only a section with none of these four keys counts as missing. One that has just a
            // button goes on and is told which of the others it lacks; continue spares the missing
            // one those further lines.
            if (!file.getValue(section, "sectionid") && !file.getValue(section, "rows") &&
                !file.getValue(section, "cols") && !file.getAllValues(section, "button")) {
                say("[SECTIONS] section=" + section + ": no section [" + section + "] with its keys, skipped");
                continue;
            }
            for (const char* key : {"sectionid", "rows", "cols"}) {
                if (!file.getValue(section, key))
                    say("[" + section + "]: no " + key + ", the section is skipped");
                else
                    checkNumber(section, key);
            }
            // Text that is no number becomes 0 under atoi, which is in range, so checkNumber alone
            // speaks of it; "12" is a number but no slot and is reported here.
            if (const auto id = file.getValue(section, "sectionid"); id && (atoi(id->c_str()) < 0 || atoi(id->c_str()) > 9))
                say("[" + section + "] sectionid=" + *id + ": not a slot from 0 to 9, the section is skipped");
            if (const auto place = file.getValue(section, "inplaceof")) {
                checkNumber(section, "inplaceof");
                const auto id = file.getValue(section, "sectionid");
                const int slot = atoi(place->c_str());
                // A slot cannot stand in for itself: sectionid=3 with inplaceof=3 is reported.
                // Without a sectionid only the range can be tested.
                if (slot < 0 || slot > 9 || (id && atoi(id->c_str()) == slot))
                    say("[" + section + "] inplaceof=" + *place + ": not another slot from 0 to 9, the section shows in its own place");
            }
            for (const std::string& button : valuesOf(section, "button")) checkButton(section, button);
        }
    }

    void checkButton(const std::string& section, const std::string& button) {
        // Also true for a header with no entries under it. Returning here replaces the twelve
        // lines about missing keys that would follow.
        if (file.entriesOf(button).empty()) {
            say("[" + section + "] button=" + button + ": no section [" + button + "], no key");
            return;
        }
        // These are the same twelve names as buttonKeys, so the two lists have to change together.
        // Only presence counts: "label=" with nothing after it is enough.
        for (const char* key : {"row", "col", "sectionrow", "sectioncol", "bgcolor", "fgcolor", "value", "label",
                                "shiftvalue", "shiftlabel", "ctrlvalue", "ctrllabel"})
            if (!file.getValue(button, key)) say("[" + button + "]: no " + key + ", the key is skipped");
        for (const char* key : {"row", "col", "sectionrow", "sectioncol"}) checkNumber(button, key);
        for (const char* key : {"bgcolor", "fgcolor"})
            if (const auto value = file.getValue(button, key)) checkColour(button, key, *value);
    }

    const ConfigFile& file;
    // classifySections fills this and checkKeys reads it; a name that is not in it is a section
    // nothing refers to.
    std::map<std::string, std::set<Kind>> kinds;  // by the section's name in lower case
    std::vector<std::string> lines;
};

}  // namespace

// The Checker lives only for this call, and the returned strings are its own copies, so the result
// does not depend on file afterwards.
std::vector<std::string> checkConfig(const ConfigFile& file) { return Checker(file).run(); }
