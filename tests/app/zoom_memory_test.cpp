// A switch of font and back, as the program makes it for four sessions with full histories, leaves the
// memory as it was: the heap (every terminal's grid and history) and the text layer's size.
#include "config/config.h"
#include <gtest/gtest.h>

#include <string>

#include "app/session_switch.h"
#include "sessions/shell_output.h"
#include "app/startup.h"
#include "app/zoom.h"
#include "display/geometry.h"
#include "display/surfaces.h"
#include "vkeyboard/virtual_keyboard.h"
#include "support/heap_in_use.h"
#include "support/test_env.h"

namespace {
// The settings the tests of this file run with, stated by each one's set-up.
Config settings;

constexpr int sessionsUsed = 4;

// More lines than the history keeps, so it is full and the cursor waits on the last row.
void writeLines(Session& session) {
    std::string text;
    for (int n = 0; n < 1100; ++n) text += "line " + std::to_string(n) + " of the history\r\n";
    interpretShellOutput(session, reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

struct MemoryCase {
    const char* name;
    int termSize;
    TextFont other;
};

const MemoryCase memoryCases[] = {
    {"from6x10", 1, TextFont::font4x6},
    {"from4x6", 2, TextFont::font6x10},
};

class ZoomMemory : public testing::TestWithParam<MemoryCase> {};

TEST_P(ZoomMemory, ASwitchAndBackLeavesTheMemoryAsItWas) {
    const MemoryCase& c = GetParam();
    settings = setUpTerminal("[GENERAL]\nzoom=true\nemulation=linux\nscrollback=1000\nsessions=4\nterm_size=" +
                  std::to_string(c.termSize) + "\n");
    for (int index = 1; index < sessionsUsed; ++index) makeScreenOf(sessions().at(index), settings, cellGeometry().cells());
    for (int index = 0; index < sessionsUsed; ++index) writeLines(sessions().at(index));
    const TextFont font = cellGeometry().font;
    const OnScreenKeys noKeyboard;
    // The first switch may move rows into the full histories; the round trips after it cost nothing.
    switchFont(c.other, sessions(), noKeyboard, settings, testDisplay());
    switchFont(font, sessions(), noKeyboard, settings, testDisplay());
    const long heap = heapInUse();
    const int layerBytes = surfaces().textLayer->h * surfaces().textLayer->pitch;
    for (int k = 0; k < 3; ++k) {
        switchFont(c.other, sessions(), noKeyboard, settings, testDisplay());
        switchFont(font, sessions(), noKeyboard, settings, testDisplay());
    }
    EXPECT_EQ(heapInUse(), heap);
    EXPECT_EQ(surfaces().textLayer->h * surfaces().textLayer->pitch, layerBytes);
    for (int index = 0; index < sessionsUsed; ++index) EXPECT_EQ(sessions().at(index).terminal->history.rowCount(), 1000);
}

INSTANTIATE_TEST_SUITE_P(Fonts, ZoomMemory, testing::ValuesIn(memoryCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
