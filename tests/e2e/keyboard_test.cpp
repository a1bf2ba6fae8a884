// The on-screen keyboard of the shipped zarnak.ini: a touch selects the key under it (with touchtype, types it
// once), Insert types it.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <thread>

#include "config/config_file.h"
#include "zarnak_session.h"

namespace {

// The path points into the source tree, so the tests read the shipped file itself and follow its
// layout when it is edited.
const std::string shippedConfig = std::string(ZARNAK_SOURCE_DIR) + "/zarnak.ini";
const std::string prompt = shellPrompt();
// Only the prompt's first character: the row texts compared here carry no trailing blanks, so a
// prompt with nothing typed after it reads as that one character.
const std::string promptRow = prompt.substr(0, 1);

// A key has two independent positions: its cell within a section, which is what a touch selects,
// and the text cell where its label is drawn. Nothing in the configuration ties them together, so
// touchTarget() has to confirm that touching the label reaches the cell.
struct LayoutKey {
    int slot, sectionRow, sectionColumn;
    int textRow, textColumn;
    uint16_t back, fore; // plain drawing; highlighted swaps them
    std::string label, value, shiftValue;
};

// The fixed touch map: the (slot, cell row, cell column) a touch on a text cell selects, if any.
std::optional<std::tuple<int, int, int>> touchTarget(int textRow, int textColumn) {
    // Touches count on text rows 21 to 23 and columns 1 to 52 only; this limit also guarantees
    // that the slot search below stops within its five bounds.
    if (textRow < 21 || textRow > 23 || textColumn <= 0 || textColumn >= 53) return std::nullopt;
    // Upper bounds are exclusive: column 3 is still slot 0, while column 4 already belongs to slot
    // 1.
    const int upperBounds[] = {4, 10, 20, 31, 53};
    const int lowerBounds[] = {0, 4, 10, 20};
    int slot = 0;
    while (upperBounds[slot] <= textColumn) ++slot;
    // Slots 0 to 3 have one cell per text column, counted from the one after the lower bound:
    // column 5 is slot 1, cell 5 - 4 - 1 = 0. The bound itself, column 4, gives -1. Slot 4 has
    // cells three columns wide up to column 36 and four wide after it: column 35 gives (35 - 32) /
    // 3 = 1, column 42 gives (42 - 38) / 4 + 2 = 3. Integer division truncates toward zero, so
    // column 31 gives cell 0 and column 37 gives cell 2.
    int cellColumn = slot < 4 ? textColumn - lowerBounds[slot] - 1
                              : (textColumn > 36 ? (textColumn - 38) / 4 + 2 : (textColumn - 32) / 3);
    return std::make_tuple(slot, textRow - 21, cellColumn);
}

// Every configured key with all twelve button keys, in the sections' file order.
std::vector<LayoutKey> layoutKeys(const ConfigFile& config) {
    std::vector<LayoutKey> keys;
    // Without any section the list stays empty, and SetUp() then stops because it finds no letter
    // key.
    for (const std::string& section : config.getAllValues("SECTIONS", "section").value_or(std::vector<std::string>{})) {
        auto slot = config.getValue(section, "sectionid");
        // A section lacking its id or either dimension is dropped with all its buttons.
        if (!slot || !config.getValue(section, "rows") || !config.getValue(section, "cols")) continue;
        for (const std::string& button : config.getAllValues(section, "button").value_or(std::vector<std::string>{})) {
            auto get = [&](const char* key) { return config.getValue(button, key); };
            // The last three names are required but not stored; a button without them is still
            // left out of the list.
            const char* required[] = {"row", "col", "sectionrow", "sectioncol", "bgcolor", "fgcolor",
                                      "value", "label", "shiftvalue", "shiftlabel", "ctrlvalue", "ctrllabel"};
            bool complete = true;
            for (const char* key : required) complete = complete && get(key).has_value();
            // This check must come before the dereferences below, which rely on every one of those
            // values being present.
            if (!complete) continue;
            // std::atoi turns text that is not a number into 0, so such an entry lands in slot,
            // row or column 0 instead of being skipped.
            keys.push_back({std::atoi(slot->c_str()), std::atoi(get("sectionrow")->c_str()),
                            std::atoi(get("sectioncol")->c_str()), std::atoi(get("row")->c_str()),
                            std::atoi(get("col")->c_str()), static_cast<uint16_t>(std::atoi(get("bgcolor")->c_str())),
                            static_cast<uint16_t>(std::atoi(get("fgcolor")->c_str())), *get("label"), *get("value"),
                            *get("shiftvalue")});
        }
    }
    return keys;
}

// The casts keep a negative char out of std::islower and std::isupper, where it would be undefined
// behaviour.
bool isLetterKey(const LayoutKey& key) {
    return key.value.size() == 1 && std::islower(static_cast<unsigned char>(key.value[0])) &&
           key.shiftValue.size() == 1 && std::isupper(static_cast<unsigned char>(key.shiftValue[0]));
}

// A letter key that a touch on its label's first cell selects, other than the one selected at start.
std::optional<LayoutKey> touchableLetterKey(const std::vector<LayoutKey>& keys) {
    for (const LayoutKey& key : keys) {
        // The key selected at start, cell (0, 0) of slot 2, is already highlighted, so a touch on
        // it would show no change.
        if (!isLetterKey(key) || key.label.empty() || (key.slot == 2 && key.sectionRow == 0 && key.sectionColumn == 0))
            continue;
        // The label's position goes through the touch map, and the result must be the key's own
        // cell.
        auto target = touchTarget(key.textRow, key.textColumn);
        bool sharesItsCell = false;
        for (const LayoutKey& other : keys)
            sharesItsCell = sharesItsCell || (&other != &key && other.slot == key.slot &&
                                              other.sectionRow == key.sectionRow &&
                                              other.sectionColumn == key.sectionColumn);
        // An empty target compares unequal to any tuple, so a label outside the touch area is
        // rejected here too. Two keys in one cell are rejected because the cell alone would not
        // tell which of them was selected.
        if (target == std::make_tuple(key.slot, key.sectionRow, key.sectionColumn) && !sharesItsCell) return key;
    }
    return std::nullopt;
}

// Returns a result with a message, so the same check works as a wait condition and as an
// expectation that explains its failure. An empty label succeeds with nothing compared.
testing::AssertionResult keyDrawn(const ScreenText& screen, const LayoutKey& key, bool highlighted) {
    uint16_t fore = highlighted ? key.back : key.fore;
    uint16_t back = highlighted ? key.fore : key.back;
    for (size_t i = 0; i < key.label.size(); ++i) {
        int column = key.textColumn + static_cast<int>(i);
        const Cell& cell = screen.cell(key.textRow, column);
        // A blank shows only its background, so its foreground colour is not compared.
        bool blankLabel = key.label[i] == ' ';
        if (cell.character() != key.label[i] || cell.back != back || (!blankLabel && cell.fore != fore)) {
            std::ostringstream problem;
            problem << std::hex << "key \"" << key.label << "\" should be drawn "
                    << (highlighted ? "highlighted" : "plain")
                    << " (0x" << fore << " on 0x" << back << "), but cell (" << std::dec << key.textRow << "," << column
                    << ") reads '" << cell.character() << "' 0x" << std::hex << cell.fore << " on 0x" << cell.back;
            return testing::AssertionFailure() << problem.str() << "\n" << screen.dump();
        }
    }
    return testing::AssertionSuccess();
}

// Expectations are worked out from the same configuration the program is started with, so the
// tests name no particular letter or colour of the layout.
class ShippedKeyboard : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(config.load(shippedConfig)) << "cannot read " << shippedConfig;
        ASSERT_EQ(config.getValue("GENERAL", "vkeyboard", "true"), "true") << "the shipped keyboard is switched off";
        keys = layoutKeys(config);
        std::optional<LayoutKey> letter = touchableLetterKey(keys);
        ASSERT_TRUE(letter) << "the shipped layout has no letter key under its own touch cell";
        key = *letter;
        // If several keys claim this cell, the last one in file order is kept; if none does,
        // firstSelected stays empty and the checks on it are left out.
        for (const LayoutKey& k : keys)
            if (k.slot == 2 && k.sectionRow == 0 && k.sectionColumn == 0) firstSelected = k;
        tapTyping = config.getValue("GENERAL", "touchtype", "false") == "true";
        // With touchtype on, every touch on the key leaves its value at the prompt, and tests that
        // go on to press Insert must count it in.
        typedByTouch = tapTyping ? key.value : "";

        bool small = std::atoi(config.getValue("GENERAL", "term_size", "1")->c_str()) == 2;
        session = std::make_unique<ZarnakSession>(small ? geometry4x6(34) : geometry6x10(20));
        ASSERT_TRUE(session->start({shippedConfig}));
        ASSERT_TRUE(session->waitFor("the prompt on row 0", [](const ScreenText& s) { return s.row(0) == promptRow; }));
    }

    // The middle of the label's first cell at 6 by 10 pixels a cell: text column 5 and row 21 give
    // x = 33 and y = 215.
    int touchX() const { return key.textColumn * 6 + 3; }
    int touchY() const { return key.textRow * 10 + 5; }

    // Touches the key's first label cell and waits until it is drawn highlighted.
    void touchKey(Milliseconds hold = Milliseconds(200)) {
        session->touch(touchX(), touchY(), hold);
        // A fatal assertion leaves only this helper, not the test that called it, so callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(session->waitForKeyCells("the touched key highlighted",
                                             [&](const ScreenText& s) { return keyDrawn(s, key, true); }));
    }

    // With touchtype, what one touch types stays alone at the prompt, also a while later.
    void expectTypedOnce() {
        ASSERT_TRUE(session->waitFor("the key's value typed by the touch",
                                     [&](const ScreenText& s) { return s.row(0) == prompt + key.value; }));
        // The wait above ends at the first match, so a repeat typed a little later would go
        // unnoticed without this pause and a new screenshot.
        std::this_thread::sleep_for(Milliseconds(400));
        std::optional<ScreenText> later = session->screen();
        ASSERT_TRUE(later);
        EXPECT_TRUE(rowShows(*later, 0, prompt + key.value));
    }

    // Waits until the indicator of the latch on modifier row (0 SHF, 1 CTR, 2 ALT) shows on or off.
    testing::AssertionResult indicatorShows(int modifierRow, bool on) {
        const char* const names[] = {"shift", "ctrl", "alt"};
        const std::string name = names[modifierRow];
        // The names are built from the prefix, as in "shiftfgcolor". The latch's foreground entry
        // is the colour expected as the cell's background when lit, because the indicator is a
        // blank cell.
        const uint16_t expected = on ? colour((name + "fgcolor").c_str(), 2016) : colour((name + "bgcolor").c_str(), 0);
        return session->waitForKeyCells(name + " indicator " + (on ? "lit" : "off"), [&](const ScreenText& s) {
            const Cell& indicator = s.cell(21 + modifierRow, 3);
            return indicator.blank() && indicator.back == expected;
        });
    }

    // A quick tap on the label of the latch on modifier row (0 SHF, 1 CTR, 2 ALT).
    void tapLatchLabel(int modifierRow) { session->touch(7, (21 + modifierRow) * 10 + 5, Milliseconds(0)); }

    // The fallback applies only when the entry is missing; an entry that is not a number reads as
    // 0.
    uint16_t colour(const char* name, uint16_t fallback) const {
        auto value = config.getValue("COLORS", name);
        return value ? static_cast<uint16_t>(std::atoi(value->c_str())) : fallback;
    }

    ConfigFile config;
    std::vector<LayoutKey> keys;
    LayoutKey key{};
    // Empty when the layout has no key in the cell selected at start, so it must be tested before
    // use.
    std::optional<LayoutKey> firstSelected;
    bool tapTyping = false;
    std::string typedByTouch;  // what a touch on the key types itself
    std::unique_ptr<ZarnakSession> session;
};

TEST_F(ShippedKeyboard, touchHighlightsTheKeyUnderTheFinger) {
    // Taken before the touch: it shows that the key starts out plain, so the highlight seen later
    // comes from the touch.
    std::optional<ScreenText> before = session->keyCells();
    ASSERT_TRUE(before);
    EXPECT_TRUE(keyDrawn(*before, key, false));
    if (firstSelected) {
        EXPECT_TRUE(keyDrawn(*before, *firstSelected, true));
    }

    ASSERT_NO_FATAL_FAILURE(touchKey());
    // The selection has to move: highlighting the touched key must also return the earlier one to
    // its plain colours.
    if (firstSelected) {
        EXPECT_TRUE(keyDrawn(session->lastScreen(), *firstSelected, false));
    }
}

TEST_F(ShippedKeyboard, insertSendsTheSelectedKeysValue) {
    ASSERT_NO_FATAL_FAILURE(touchKey());
    session->key("Insert");
    // For a key "a" the row ends in "aa" with touchtype on, one from the touch and one from
    // Insert, and in "a" with it off.
    ASSERT_TRUE(session->waitFor("the key's value at the prompt",
                                 [&](const ScreenText& s) { return s.row(0) == prompt + typedByTouch + key.value; }));
}

TEST_F(ShippedKeyboard, shiftThenInsertSendsTheShiftValue) {
    const uint16_t litColour = colour("shiftfgcolor", 2016);
    const uint16_t offColour = colour("shiftbgcolor", 0);
    auto shiftIndicator = [](const ScreenText& s) { return s.cell(21, 3); };
    ASSERT_NO_FATAL_FAILURE(touchKey());

    session->keyDown("shift");
    // Insert is sent only once the indicator is lit, which shows that the program has already
    // taken the shift press.
    ASSERT_TRUE(session->waitForKeyCells("the shift indicator lit", [&](const ScreenText& s) {
        return shiftIndicator(s).blank() && shiftIndicator(s).back == litColour;
    }));
    session->key("Insert");
    session->keyUp("shift");
    // The touch came before shift was pressed, so it typed the plain value: for "a" with touchtype
    // on, the row ends in "aA".
    ASSERT_TRUE(session->waitFor("the key's shift value at the prompt", [&](const ScreenText& s) {
        return s.row(0) == prompt + typedByTouch + key.shiftValue;
    }));
    ASSERT_TRUE(session->waitForKeyCells("the shift indicator off", [&](const ScreenText& s) {
        return shiftIndicator(s).blank() && shiftIndicator(s).back == offColour;
    }));
}

// The tests below skip themselves when touchtype is off, so this is the one that fails if the
// shipped file switches it off.
TEST_F(ShippedKeyboard, tapTypingIsOn) { EXPECT_TRUE(tapTyping); }

TEST_F(ShippedKeyboard, aQuickTapTypesTheKeyOnce) {
    if (!tapTyping) GTEST_SKIP() << "touchtype is off in the shipped configuration";
    // Down and up at once: usually between two ticks, where the touch poll cannot see it.
    session->touch(touchX(), touchY(), Milliseconds(0));
    ASSERT_NO_FATAL_FAILURE(expectTypedOnce());
}

TEST_F(ShippedKeyboard, aHeldTouchTypesTheKeyOnceWhileEveryPollReportsIt) {
    if (!tapTyping) GTEST_SKIP() << "touchtype is off in the shipped configuration";
    ASSERT_NO_FATAL_FAILURE(touchKey(Milliseconds(700)));
    ASSERT_NO_FATAL_FAILURE(expectTypedOnce());
    // The full line with the touch's own pixel coordinates is matched, for example "touchdown!
    // at:x=33, y=215 " and a line feed, so output about another position is not counted.
    const std::string line = "touchdown! at:x=" + std::to_string(touchX()) + ", y=" + std::to_string(touchY()) + " \n";
    const std::string printed = session->standardOutput();
    size_t lines = 0;
    for (size_t at = printed.find(line); at != std::string::npos; at = printed.find(line, at + 1)) ++lines;
    // Several reports during the one hold show that the single typed letter was not merely the
    // result of a single poll.
    EXPECT_GE(lines, 3u) << "one line per poll while the finger is down; standard output:\n" << printed;
}

TEST_F(ShippedKeyboard, aTapOnShfTypesTheNextTappedLetterAsItsCapitalOnly) {
    if (!tapTyping) GTEST_SKIP() << "touchtype is off in the shipped configuration";
    tapLatchLabel(0);
    ASSERT_TRUE(indicatorShows(0, true));
    session->touch(touchX(), touchY(), Milliseconds(0));
    // The whole row is compared, so a plain letter typed along with the capital would fail here.
    ASSERT_TRUE(session->waitFor("the capital at the prompt",
                                 [&](const ScreenText& s) { return s.row(0) == prompt + key.shiftValue; }));
    // The latch serves one key and goes out by itself; the second tap then has to give the plain
    // letter, so "A" is followed by "a".
    ASSERT_TRUE(indicatorShows(0, false));
    session->touch(touchX(), touchY(), Milliseconds(0));
    EXPECT_TRUE(session->waitFor("the plain letter after it", [&](const ScreenText& s) {
        return s.row(0) == prompt + key.shiftValue + key.value;
    }));
}

TEST_F(ShippedKeyboard, aTapOnCtrThenOnTheLetterCInterruptsTheLineBeingTyped) {
    if (!tapTyping) GTEST_SKIP() << "touchtype is off in the shipped configuration";
    // The test needs this particular letter, since Ctrl with c is what interrupts; the fixture's
    // key may be any letter.
    std::optional<LayoutKey> letterC;
    for (const LayoutKey& k : keys)
        if (k.value == "c" &&
            touchTarget(k.textRow, k.textColumn) == std::make_tuple(k.slot, k.sectionRow, k.sectionColumn))
            letterC = k;
    ASSERT_TRUE(letterC) << "the shipped layout has no touchable key c";
    session->type("echo half");
    ASSERT_TRUE(
        session->waitFor("the line typed", [](const ScreenText& s) { return s.row(0) == prompt + "echo half"; }));

    tapLatchLabel(1);
    ASSERT_TRUE(indicatorShows(1, true));
    session->touch(letterC->textColumn * 6 + 3, letterC->textRow * 10 + 5, Milliseconds(0));
    // The first row is compared only at its start, which leaves room for an echoed ^C after the
    // text. The prompt alone on row 1 shows that the line was abandoned and not run.
    ASSERT_TRUE(session->waitFor("a fresh prompt below the interrupted line", [](const ScreenText& s) {
        return s.row(0).rfind(prompt + "echo half", 0) == 0 && s.row(1) == promptRow;
    }));
    EXPECT_TRUE(indicatorShows(1, false));
}

TEST_F(ShippedKeyboard, aSecondTapOnAltSwitchesItOffAgain) {
    if (!tapTyping) GTEST_SKIP() << "touchtype is off in the shipped configuration";
    tapLatchLabel(2);
    // Without seeing the latch lit first, the last check would also pass if neither tap had any
    // effect.
    ASSERT_TRUE(indicatorShows(2, true));
    tapLatchLabel(2);
    EXPECT_TRUE(indicatorShows(2, false));
}

} // namespace
