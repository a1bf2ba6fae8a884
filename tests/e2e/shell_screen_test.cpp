// The shell as a user sees it: start-up, typed commands, colours, clearing, scrolling, geometry, Ctrl-C.
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "support/text_pattern.h"
#include "zarnak_session.h"

namespace {

const std::string prompt = shellPrompt();
const std::string promptRow = prompt.substr(0, 1); // a row holding only the prompt reads without its blank

// A 24-bit BMP of one colour over the whole display, as SDL_image reads it.
std::string solidBitmap(unsigned char red, unsigned char green, unsigned char blue) {
    // A BMP row is padded to a multiple of 4 bytes. Here a row is 320 * 3 = 960 bytes, already
    // such a multiple, so the pixels can follow one another without padding; another width may
    // need some.
    const int width = 320, height = 240, rowSize = width * 3;
    const int dataSize = rowSize * height;
    std::string bmp;
    // Writes the low byte first, as BMP wants its numbers: put(54, 4) appends 36 00 00 00 in hex.
    auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) bmp += static_cast<char>(value >> (8 * i) & 0xFF);
    };
    // The file header takes 14 bytes and the information header 40, so the pixels start at byte 54
    // and the file is 54 + 230400 = 230454 bytes long. Each field's width and place count: a wrong
    // one shifts all that follow.
    bmp += "BM";
    put(54 + dataSize, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(width, 4);
    put(height, 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(dataSize, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int i = 0; i < width * height; ++i) {
        // A 24-bit BMP stores each pixel as blue, green, red.
        bmp += static_cast<char>(blue);
        bmp += static_cast<char>(green);
        bmp += static_cast<char>(red);
    }
    return bmp;
}

// Every test starts its own zarnak, through launch or by hand, since the configurations differ and
// must be written before the start. The other helpers use the session, so they come after that. An
// ASSERT inside launch only leaves launch, which is why the tests wrap it in
// ASSERT_NO_FATAL_FAILURE: without it a test would go on after a failed start.
class ShellScreen : public testing::Test {
protected:
    // Starts zarnak with zarnak.ini in its working directory and waits for the prompt on row 0.
    void launch(const std::string& config, CellGeometry geometry = geometry6x10(20),
                std::vector<std::string> arguments = {}) {
        session = std::make_unique<ZarnakSession>(geometry);
        session->writeFile("zarnak.ini", config);
        ASSERT_TRUE(session->start(arguments));
        ASSERT_TRUE(session->waitFor("the prompt on row 0", [](const ScreenText& s) { return s.row(0) == promptRow; }));
    }

    void enter(const std::string& command) {
        session->type(command);
        session->key("Return");
    }

    // Ends the shell and returns zarnak's exit status, so its standard output is complete.
    std::optional<int> endShell() {
        // Callers assert the returned status before they read the standard output, as that is
        // complete only once zarnak has ended.
        enter("exit");
        return session->waitForExit();
    }

    std::unique_ptr<ZarnakSession> session;
};

TEST_F(ShellScreen, startUpPrintsTheSlavesNameAndShowsThePrompt) {
    ASSERT_NO_FATAL_FAILURE(launch(""));
    EXPECT_TRUE(rowsBlankFrom(session->lastScreen(), 1));
    enter("tty");
    ASSERT_TRUE(session->waitFor("the shell's terminal on row 1",
                                 [](const ScreenText& s) { return s.row(1).rfind("/dev/pts/", 0) == 0; }));
    // Kept as a string of its own, because the name is compared only after the shell has ended.
    std::string shellsTerminal = session->lastScreen().row(1);

    std::optional<int> status = endShell();
    ASSERT_TRUE(status);
    std::istringstream output(session->standardOutput());
    std::vector<std::string> slaveNames;
    for (std::string line; std::getline(output, line);)
        if (matchesPattern(line, "/dev/pts/[0-9]+")) slaveNames.push_back(line);
    // Comparing whole lists makes a missing name, a wrong one and a second one fail alike.
    EXPECT_EQ(slaveNames, std::vector<std::string>{shellsTerminal})
        << "standard output:\n" << session->standardOutput();
}

TEST_F(ShellScreen, echoShowsItsOutputOnTheNextRow) {
    ASSERT_NO_FATAL_FAILURE(launch(""));
    enter("echo hello");
    // Row 0 holds the command and row 1 its output, so a prompt on row 2 means that the output is
    // complete and the rows can be checked without another wait.
    ASSERT_TRUE(session->waitFor("the prompt after hello", [](const ScreenText& s) { return s.row(2) == promptRow; }));
    const ScreenText& screen = session->lastScreen();
    EXPECT_TRUE(rowShows(screen, 0, prompt + "echo hello"));
    EXPECT_TRUE(rowShows(screen, 1, "hello"));
    EXPECT_TRUE(rowsBlankFrom(screen, 3));
}

TEST_F(ShellScreen, colourEscapeDrawsRedTextAndTheResetRestoresWhite) {
    ASSERT_NO_FATAL_FAILURE(launch(""));
    // The doubled backslashes leave \033 and \n in the typed text, and the single quotes keep the
    // shell from touching them. It is printf that makes the escape character, so the command line
    // itself stays white.
    enter("printf '\\033[31mred\\033[0m\\n'");
    ASSERT_TRUE(session->waitFor("the prompt after red", [](const ScreenText& s) { return s.row(2) == promptRow; }));
    const ScreenText& screen = session->lastScreen();
    EXPECT_TRUE(rowShows(screen, 1, "red"));
    // Colours are 16-bit RGB 5-6-5: 0xF800 has all five red bits set and no others.
    EXPECT_TRUE(cellsColoured(screen, 1, 0, 3, 0xF800, 0x0000));
    EXPECT_TRUE(cellsColoured(screen, 0, 0, 1, 0xFFFF, 0x0000)); // the command line before it
    EXPECT_TRUE(cellsColoured(screen, 2, 0, 1, 0xFFFF, 0x0000)); // the prompt after the reset
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct ClearCase {
    const char* name;
    bool picture;
};

class ClearScreen : public ShellScreen, public testing::WithParamInterface<ClearCase> {};

TEST_P(ClearScreen, clearEmptiesTheScreen) {
    // Five, six and five bits are kept: 0x20 >> 3 = 4, 0x40 >> 2 = 16 and 0x80 >> 3 = 16, and 4 <<
    // 11 | 16 << 5 | 16 = 0x2210.
    const uint16_t pictureColour = 0x2210; // RGB 0x20, 0x40, 0x80
    std::string config = "[COLORS]\nbgcolor=0\nfgcolor=65535\n";
    // Appended while COLORS is still the open section, so the key belongs to it.
    if (GetParam().picture) config += "background=background.bmp\n";
    session = std::make_unique<ZarnakSession>(geometry6x10(20));
    // Written before the start, which is why this test does not use launch. The file is there in
    // both cases; only the configuration decides whether it is used.
    session->writeFile("background.bmp", solidBitmap(0x20, 0x40, 0x80));
    session->writeFile("zarnak.ini", config);
    ASSERT_TRUE(session->start());
    ASSERT_TRUE(session->waitFor("the prompt on row 0", [](const ScreenText& s) { return s.row(0) == promptRow; }));
    const uint16_t shownBack = GetParam().picture ? pictureColour : 0x0000;

    enter("echo one; echo two");
    ASSERT_TRUE(session->waitFor("the prompt after one and two",
                                 [](const ScreenText& s) { return s.row(3) == promptRow; }));
    EXPECT_TRUE(rowShows(session->lastScreen(), 2, "two"));
    // Checked before the clear too, so that the later check shows the background being kept or
    // restored, not drawn for the first time.
    EXPECT_TRUE(cellsColoured(session->lastScreen(), 2, 0, 3, 0xFFFF, shownBack));

    enter("clear");
    ASSERT_TRUE(session->waitFor("only the prompt", [](const ScreenText& s) {
        for (int r = 1; r < s.rowCount(); ++r)
            if (!s.row(r).empty()) return false;
        return s.row(0) == promptRow;
    }));
    const ScreenText& screen = session->lastScreen();
    EXPECT_TRUE(cellsColoured(screen, 0, 0, 1, 0xFFFF, shownBack));
    for (int r = 0; r < screen.rowCount(); ++r)
        for (int k = r == 0 ? 2 : 0; k < screen.columnCount(); ++k)
            ASSERT_EQ(screen.cell(r, k).back, shownBack) << "cell (" << r << "," << k << ")\n" << screen.dump();
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, ClearScreen,
                         testing::Values(ClearCase{"withoutPicture", false}, ClearCase{"withPicture", true}),
                         [](const testing::TestParamInfo<ClearCase>& info) { return info.param.name; });

// The fields of a case depend on each other: the general lines choose font and keyboard, and
// geometry and size must give the cells that result. For the 6x10 font, 320 / 6 gives 53 columns.
struct GeometryCase {
    const char* name;
    const char* general; // the GENERAL section's lines
    CellGeometry geometry;
    const char* size;    // what stty size prints: rows and columns
};

class Geometry : public ShellScreen, public testing::WithParamInterface<GeometryCase> {};

TEST_P(Geometry, seqScrollsSoTheLastRowsReadUpTo40) {
    ASSERT_NO_FATAL_FAILURE(launch(std::string("[GENERAL]\n") + GetParam().general, GetParam().geometry));
    // The prompt takes the last row and 40 the one above. With 20 rows, last is 19 and row 0 reads
    // 40 - 18 + 0 = 22; with 39 rows it reads 3. So 40 numbers are enough to scroll the command
    // line off in each case.
    int last = GetParam().geometry.rows - 1;
    enter("seq 1 40");
    ASSERT_TRUE(session->waitFor("40 above the prompt on the last row", [&](const ScreenText& s) {
        return s.row(last - 1) == "40" && s.row(last) == promptRow;
    }));
    const ScreenText& screen = session->lastScreen();
    for (int r = 0; r < last; ++r) EXPECT_TRUE(rowShows(screen, r, std::to_string(40 - (last - 1) + r)));
}

TEST_P(Geometry, sttySizeShowsTheRowsAndColumns) {
    ASSERT_NO_FATAL_FAILURE(launch(std::string("[GENERAL]\n") + GetParam().general, GetParam().geometry));
    enter("stty size");
    ASSERT_TRUE(session->waitFor("the prompt after the size",
                                 [](const ScreenText& s) { return s.row(2) == promptRow; }));
    // stty asks the terminal device for its size, so this checks what programs are told, not what
    // is drawn.
    EXPECT_TRUE(rowShows(session->lastScreen(), 1, GetParam().size));
}

INSTANTIATE_TEST_SUITE_P(
    Cells, Geometry,
    testing::Values(GeometryCase{"font6x10", "term_size=1\n", geometry6x10(20), "20 53"},
                    GeometryCase{"font4x6", "term_size=2\n", geometry4x6(34), "34 80"},
                    GeometryCase{"font6x10WithoutKeyboard", "vkeyboard=false\n", geometry6x10(23), "23 53"},
                    GeometryCase{"font4x6WithoutKeyboard", "vkeyboard=false\nterm_size=2\n", geometry4x6(39),
                                 "39 80"}),
    [](const testing::TestParamInfo<GeometryCase>& info) { return info.param.name; });

TEST_F(ShellScreen, ctrlCStopsYesWhileItFloodsTheScreen) {
    ASSERT_NO_FATAL_FAILURE(launch(""));
    enter("yes");
    ASSERT_TRUE(session->waitFor("a screen full of y", [](const ScreenText& s) {
        // The last row is left out, as it may be empty between two lines. Since row 0 must be y as
        // well, the command line has scrolled away and the flood is under way before Ctrl-C is
        // sent.
        for (int r = 0; r < s.rowCount() - 1; ++r)
            if (s.row(r) != "y") return false;
        return true;
    }));
    session->key("ctrl+c");
    enter("echo stopped");
    // Taken from the screen just matched; the next wait and the comparison after it both use it.
    int last = session->lastScreen().rowCount() - 1;
    ASSERT_TRUE(session->waitFor("stopped above the prompt", [&](const ScreenText& s) {
        return s.row(last - 1) == "stopped" && s.row(last) == promptRow;
    }));
    // Nothing moves afterwards (the cursor bar may blink: it reads as a blank).
    const ScreenText stopped = session->lastScreen();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // A new look at the screen, compared by text with the copy kept from before the pause.
    std::optional<ScreenText> later = session->screen();
    ASSERT_TRUE(later);
    for (int r = 0; r <= last; ++r)
        EXPECT_EQ(later->row(r), stopped.row(r)) << "output went on after Ctrl-C\n" << later->dump();
}

TEST_F(ShellScreen, unreadableConfigurationIsReportedAndAShellStillRuns) {
    // The argument names a file in a folder that does not exist, while launch still writes an
    // empty zarnak.ini in the working directory. The prompt on row 0 already shows that the start
    // went on.
    ASSERT_NO_FATAL_FAILURE(launch("", geometry6x10(20), {"no-such-dir/zarnak.ini"}));
    enter("echo hello");
    ASSERT_TRUE(session->waitFor("hello on row 1", [](const ScreenText& s) { return s.row(1) == "hello"; }));
    std::optional<int> status = endShell();
    ASSERT_TRUE(status);
    EXPECT_NE(session->standardOutput().find("Failed to open config file.\n"), std::string::npos)
        << "standard output:\n" << session->standardOutput();
}

} // namespace
