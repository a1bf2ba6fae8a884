// A switch of font with GENERAL "zoom", through real SDL events taken at the main loop's tick: the
// geometry in the four layouts, the text layer, every terminal and the window size each pseudo-terminal
// reports, the text drawn again in the new font, and what the text area leaves behind.
#include "config/config.h"
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/session_switch.h"
#include "sessions/shell_output.h"
#include "config/config_file.h"
#include "display/damage.h"
#include "display/fonts.h"
#include "display/geometry.h"
#include "display/renderer.h"
#include "display/surfaces.h"
#include "sessions/sessions.h"
#include "pty/shell_watch.h"
#include "support/raw_pty_loop.h"
#include "support/record_invariant.h"
#include "support/test_env.h"
#include "vkeyboard/key_button.h"
#include "vkeyboard/key_section.h"
#include "vkeyboard/layout_loader.h"
#include "vkeyboard/virtual_keyboard.h"

namespace {
// The settings the tests of this file run with, stated by each one's set-up.
Config settings;

struct Layout {
    int cellWidth;
    int cellHeight;
    int columns;
    int rows;
};

constexpr Layout keyboard6x10{6, 10, 53, 20};
constexpr Layout keyboard4x6{4, 6, 80, 34};
constexpr Layout whole6x10{6, 10, 53, 23};
constexpr Layout whole4x6{4, 6, 80, 39};

void pushEvent(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 0); }

SDL_Event joystickButton(int button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.button = static_cast<Uint8>(button);
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

SDL_Event key(SDLKey sym, bool down, Uint16 unicode = 0) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sym;
    event.key.keysym.unicode = unicode;
    return event;
}

// fn (button 8 held) with button 1, as the joystick sends them.
void pushFnButton1() {
    pushEvent(joystickButton(8, true));
    pushEvent(joystickButton(1, true));
    pushEvent(joystickButton(1, false));
    pushEvent(joystickButton(8, false));
}

// Right Ctrl held around a key, as a USB keyboard sends them.
void pushRightCtrlWith(SDLKey sym, Uint16 unicode) {
    pushEvent(key(SDLK_RCTRL, true));
    pushEvent(key(sym, true, unicode));
    pushEvent(key(sym, false));
    pushEvent(key(SDLK_RCTRL, false));
}

timespec monotonicNow() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now;
}

winsize windowSizeOf(int fd) {
    winsize size{};
    EXPECT_EQ(ioctl(fd, TIOCGWINSZ, &size), 0);
    return size;
}

std::string lineText(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "line %02d", n);
    return text;
}

class Zoom : public RawPtyLoop {
protected:
    // The events SDL holds, taken at a tick of the main loop as the running program takes them.
    void takeTick() {
        state.lastTick = timespec{};
        tickIfDue(state, monotonicNow());
    }
    void write(const std::string& output) {
        interpretShellOutput(sessions().shown(), reinterpret_cast<const unsigned char*>(output.data()), output.size());
    }
    void expectLayout(const Layout& layout) {
        EXPECT_EQ(cellGeometry().charWidth, layout.cellWidth);
        EXPECT_EQ(cellGeometry().charHeight, layout.cellHeight);
        EXPECT_EQ(cellGeometry().columns, layout.columns);
        EXPECT_EQ(cellGeometry().rows, layout.rows);
        EXPECT_EQ(cellGeometry().textAreaHeight, layout.rows * layout.cellHeight);
        EXPECT_EQ(cellGeometry().fontTable, layout.cellWidth == 4 ? font4x6 : font6x10);
        ASSERT_NE(surfaces().textLayer, nullptr);
        EXPECT_EQ(surfaces().textLayer->w, 320);
        EXPECT_EQ(surfaces().textLayer->h, layout.rows * layout.cellHeight);
        EXPECT_EQ(term().columns(), layout.columns);
        EXPECT_EQ(term().rows(), layout.rows);
    }
    void expectWindowSize(int fd, const Layout& layout) {
        const winsize size = windowSizeOf(fd);
        EXPECT_EQ(size.ws_col, layout.columns);
        EXPECT_EQ(size.ws_row, layout.rows);
    }
};

struct LayoutCase {
    const char* name;
    const char* settings;
    Layout from;
    Layout to;
};

const LayoutCase layoutCases[] = {
    {"font6x10WithKeyboard", "term_size=1\n", keyboard6x10, keyboard4x6},
    {"font4x6WithKeyboard", "term_size=2\n", keyboard4x6, keyboard6x10},
    {"font6x10WithoutKeyboard", "term_size=1\nvkeyboard=false\n", whole6x10, whole4x6},
    {"font4x6WithoutKeyboard", "term_size=2\nvkeyboard=false\n", whole4x6, whole6x10},
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class ZoomLayouts : public Zoom, public testing::WithParamInterface<LayoutCase> {
protected:
    std::string configText() const override { return std::string("[GENERAL]\nzoom=true\n") + GetParam().settings; }
};

TEST_P(ZoomLayouts, FnWithButton1SwitchesTheGeometryTheLayerTheTerminalAndThePseudoTerminalsSize) {
    const LayoutCase& c = GetParam();
    expectLayout(c.from);
    pushFnButton1();
    takeTick();
    expectLayout(c.to);
    expectWindowSize(slave, c.to);
    EXPECT_EQ(shownQueue().text(), "") << "the button sends no Backspace while it switches";

    pushFnButton1();
    takeTick();
    expectLayout(c.from);
    expectWindowSize(slave, c.from);
    EXPECT_EQ(firstCellUnlikeModel(testDisplay()), "");
}

INSTANTIATE_TEST_SUITE_P(Layouts, ZoomLayouts, testing::ValuesIn(layoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct KeyCase {
    const char* name;
    int termSize;
    bool rightCtrl;
    SDLKey sym;
    Uint16 unicode;
    int columnsAfter;
    const char* typed;
};

const KeyCase keyCases[] = {
    {"minusTo4x6", 1, true, SDLK_MINUS, '-', 80, ""},
    {"equalsTo6x10", 2, true, SDLK_EQUALS, '=', 53, ""},
    {"shiftedEqualsTo6x10", 2, true, SDLK_EQUALS, '+', 53, ""},
    {"plusTo6x10", 2, true, SDLK_PLUS, '+', 53, ""},
    {"minusIn4x6StaysPut", 2, true, SDLK_MINUS, '-', 80, ""},
    {"equalsIn6x10StaysPut", 1, true, SDLK_EQUALS, '=', 53, ""},
    {"minusWithoutFnTypes", 1, false, SDLK_MINUS, '-', 53, "-"},
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class ZoomKeys : public Zoom, public testing::WithParamInterface<KeyCase> {
protected:
    std::string configText() const override {
        return "[GENERAL]\nzoom=true\nterm_size=" + std::to_string(GetParam().termSize) + "\n";
    }
};

TEST_P(ZoomKeys, RightCtrlWithMinusOrEqualsChoosesTheFont) {
    const KeyCase& c = GetParam();
    const int columnsBefore = cellGeometry().columns;
    SDL_Surface* layerBefore = surfaces().textLayer;
    if (c.rightCtrl) {
        pushRightCtrlWith(c.sym, c.unicode);
    } else {
        pushEvent(key(c.sym, true, c.unicode));
        pushEvent(key(c.sym, false));
    }
    takeTick();
    EXPECT_EQ(cellGeometry().columns, c.columnsAfter);
    EXPECT_EQ(term().columns(), c.columnsAfter);
    EXPECT_EQ(shownQueue().text(), c.typed);
    // A switch to the font shown makes nothing again.
    if (c.columnsAfter == columnsBefore) {
        EXPECT_EQ(surfaces().textLayer, layerBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, ZoomKeys, testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only exactly "true" turns the zoom on; otherwise fn+1 is Backspace and Right Ctrl with '-' types it.
class WithoutZoom : public Zoom, public testing::WithParamInterface<const char*> {
protected:
    std::string configText() const override { return std::string("[GENERAL]\n") + GetParam(); }
};

TEST_P(WithoutZoom, FnWithButton1IsBackspaceAndRightCtrlWithMinusTypesIt) {
    pushFnButton1();
    pushRightCtrlWith(SDLK_MINUS, '-');
    takeTick();
    EXPECT_EQ(shownQueue().text(), "\177-");
    expectLayout(keyboard6x10);
}

INSTANTIATE_TEST_SUITE_P(Values, WithoutZoom, testing::Values("", "zoom=True\n", "zoom=1\n", "zoom=false\n"));

// The screen's lines after a switch: laid out at the new width, the rows above the cursor in the history
// when the screen shrinks and back from it on the way back, drawn in the new font, the layer exactly what
// the model draws.
class ZoomScreen : public Zoom {
protected:
    std::string configText() const override {
        return "[GENERAL]\nzoom=true\nterm_size=2\nemulation=linux\nscrollback=100\n";
    }
};

TEST_F(ZoomScreen, TheLinesShowInTheNewFontWithTheCursorsRowKeptAndComeBack) {
    for (int n = 0; n < 30; ++n) write(lineText(n) + "\r\n");
    flushDisplay(testDisplay());
    const int historyBefore = term().history.rowCount();

    pushFnButton1();
    takeTick();
    // The cursor was on row 30: rows 0 to 10 went into the history so it stays on the last row.
    EXPECT_EQ(term().history.rowCount(), historyBefore + 11);
    EXPECT_EQ(term().cursorRow, 19);
    EXPECT_EQ(firstCellUnlikeModel(testDisplay()), "");
    for (int r = 0; r < 19; ++r) EXPECT_EQ(textInRow(r, 0, 7, 0xFFFF, 0), lineText(r + 11)) << "row " << r;

    // Back, the rows that left come back from the history: the screen is as it was.
    pushFnButton1();
    takeTick();
    EXPECT_EQ(term().history.rowCount(), historyBefore);
    EXPECT_EQ(term().cursorRow, 30);
    EXPECT_EQ(firstCellUnlikeModel(testDisplay()), "");
    for (int r = 0; r < 30; ++r) EXPECT_EQ(textInRow(r, 0, 7, 0xFFFF, 0), lineText(r)) << "row " << r;
    EXPECT_EQ(textInRow(30, 0, 80, 0xFFFF, 0), std::string(80, ' '));
    EXPECT_EQ(textInRow(33, 0, 80, 0xFFFF, 0), std::string(80, ' '));

    // What is written after the switch uses the new geometry and font.
    write("\033[34;76Hafter");
    EXPECT_EQ(textInRow(33, 75, 5, 0xFFFF, 0), "after");
    EXPECT_EQ(firstCellUnlikeModel(testDisplay()), "");
}

// A key on text row 20 and a picture: the 4x6 text area covers their top pixel rows, the 6x10 one does
// not, so a switch to 6x10 shows them again.
class ZoomUncovered : public Zoom {
protected:
    static constexpr uint16_t pictureColour = 0x001F;
    std::string configText() const override {
        return "[GENERAL]\nzoom=true\nterm_size=2\n[COLORS]\nbackground=" + picture +
               "\n[SECTIONS]\ncount=3\nsection=keys\n[keys]\nsectionid=2\nrows=1\ncols=1\nbutton=k\n"
               "[k]\nrow=20\ncol=10\nsectionrow=0\nsectioncol=0\nbgcolor=63488\nfgcolor=65535\nvalue=x\n"
               "label=KEY\nshiftvalue=X\nshiftlabel=KEY\nctrlvalue=x\nctrllabel=KEY\n";
    }
    void SetUp() override {
        picture = writePictureFile(320, 240, pictureColour);
        Zoom::SetUp();
        const ConfigFile config = configFrom(configText());
        ASSERT_TRUE(loadKeyboardLayoutFirstStage(deviceInput.onScreen, config, settings, testDisplay()));
        loadKeyboardLayoutSecondStage(deviceInput.onScreen, config, testDisplay());
        flushDisplay(testDisplay());
    }
    void TearDown() override {
        deviceInput.onScreen.release();
        Zoom::TearDown();
    }
    std::vector<Uint16> keyPixels() {
        std::vector<Uint16> pixels;
        for (int y = 200; y < 210; ++y)
            for (int x = 60; x < 78; ++x) pixels.push_back(screenPixel(x, y));
        return pixels;
    }
    std::string picture;
};

TEST_F(ZoomUncovered, ASwitchToTheTallerFontShowsThePictureAndTheKeysUnderTheOldTextArea) {
    KeyButton* shownKey = deviceInput.onScreen.keyboard->sections[2]->selectedKey();
    ASSERT_NE(shownKey, nullptr);
    const std::vector<Uint16> keyAsDrawn = keyPixels();
    write("\033[7m\033[34;1H" + std::string(79, 'X'));
    flushDisplay(testDisplay());
    ASSERT_NE(keyPixels(), keyAsDrawn) << "the text's last row covers the key's top";
    ASSERT_FALSE(screenAreaIs(0, 200, 60, 4, pictureColour));

    pushFnButton1();
    takeTick();
    flushDisplay(testDisplay());
    EXPECT_EQ(keyPixels(), keyAsDrawn);
    EXPECT_TRUE(screenAreaIs(0, 200, 60, 10, pictureColour));
    EXPECT_TRUE(screenAreaIs(78, 200, 242, 10, pictureColour));
    EXPECT_EQ(firstCellUnlikeModel(testDisplay()), "");
}

// Every session's terminal and shell take the new size; a session started after the switch starts in it.
class ZoomSessions : public Zoom {
protected:
    std::string configText() const override { return "[GENERAL]\nzoom=true\nsessions=4\n"; }
    void TearDown() override {
        showSession(sessions(), 0, monotonicNow(), deviceInput.copyMode, settings, testDisplay());
        for (int index = 1; index < sessions().count(); ++index) {
            Session& each = sessions().at(index);
            if (each.master < 0) continue;
            close(each.master);
            kill(each.pid, SIGKILL);
            waitpid(each.pid, nullptr, 0);
            each.master = each.pid = -1;
        }
        Zoom::TearDown();
    }
};

TEST_F(ZoomSessions, EveryOpenShellGetsTheNewWindowSize) {
    showSession(sessions(), 1, monotonicNow(), deviceInput.copyMode, settings, testDisplay());
    showSession(sessions(), 2, monotonicNow(), deviceInput.copyMode, settings, testDisplay());
    showSession(sessions(), 0, monotonicNow(), deviceInput.copyMode, settings, testDisplay());
    ASSERT_GE(sessions().at(1).master, 0);
    ASSERT_GE(sessions().at(2).master, 0);
    expectWindowSize(sessions().at(1).master, keyboard6x10);

    pushFnButton1();
    takeTick();
    expectLayout(keyboard4x6);
    expectWindowSize(slave, keyboard4x6);
    for (int index : {1, 2}) {
        EXPECT_EQ(sessions().at(index).terminal->columns(), 80);
        EXPECT_EQ(sessions().at(index).terminal->rows(), 34);
        expectWindowSize(sessions().at(index).master, keyboard4x6);
    }

    showSession(sessions(), 3, monotonicNow(), deviceInput.copyMode, settings, testDisplay());
    ASSERT_GE(sessions().shown().master, 0);
    expectLayout(keyboard4x6);
    expectWindowSize(sessions().shown().master, keyboard4x6);
    EXPECT_EQ(firstCellUnlikeModel(testDisplay()), "");
}

}  // namespace
