// Configuration bytes from 1 to 255, and every byte through the main loop's pty, alike whether char is
// signed (x86) or unsigned (ARM).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "config/config_file.h"
#include "app/main_loop.h"
#include "config/config.h"
#include "display/geometry.h"
#include "app/shutdown.h"
#include "terminal/screen_ops.h"
#include "sessions/sessions.h"
#include "pty/pty.h"
#include "support/child_process.h"
#include "support/raw_pty_loop.h"
#include "support/test_env.h"

namespace {

bool isWhiteSpace(int b) { return b == '\t' || b == '\n' || b == '\r'; }
// Lower-case letters name the same sections and keys as the capitals.
bool isSkipped(int b) { return isWhiteSpace(b) || (b >= 'a' && b <= 'z'); }

std::string byteText(int b) { return std::string(1, static_cast<char>(b)); }

// Section "s<b>" holds key "k<b>" with value "v<b>" for every byte b but those skipped; "]" cannot
// stand in a section name and "=" cannot stand in a key.
std::string everyByteConfig() {
    std::string text;
    for (int b = 1; b < 256; ++b) {
        if (isSkipped(b)) continue;
        text += "[s" + (b == ']' ? std::string() : byteText(b)) + "]\n";
        text += "k" + (b == '=' ? std::string() : byteText(b)) + "=v" + byteText(b) + "\n";
    }
    return text;
}

TEST(HighConfigBytes, EveryByteStandsInNamesKeysAndValuesAsWritten) {
    ConfigFile config;
    config.parse(everyByteConfig());
    for (int b = 1; b < 256; ++b) {
        if (isSkipped(b) || b == ']' || b == '=') continue;
        EXPECT_EQ(config.getValue("s" + byteText(b), "k" + byteText(b)), "v" + byteText(b)) << "byte " << b;
    }
}

TEST(HighConfigBytes, OnlyAsciiLettersFoldSoNoHighByteFindsItsLatinOneCasePartner) {
    ConfigFile config;
    config.parse(everyByteConfig());
    for (int b = 128; b < 256; ++b) {
        const int partner = b ^ 0x20;
        EXPECT_EQ(config.getValue("S" + byteText(b), "K" + byteText(b)), "v" + byteText(b)) << "byte " << b;
        EXPECT_EQ(config.getValue("s" + byteText(b), "k" + byteText(partner)), std::nullopt) << "byte " << b;
    }
}

TEST(HighConfigBytes, AValueKeepsEveryByteAndLoadReadsThemFromTheFile) {
    std::string value;
    for (int b = 1; b < 256; ++b)
        if (!isWhiteSpace(b)) value += static_cast<char>(b);
    ConfigFile config;
    ASSERT_TRUE(config.load(writeTempFile("[GENERAL]\nall=" + value + "\n")));
    EXPECT_EQ(config.getValue("GENERAL", "all"), value);
}

// True when cell (row, column) of the text layer shows glyph code of the terminal font in fg on bg.
bool layerCellShows(int row, int column, int code, uint16_t fg, uint16_t bg) {
    for (int i = 0; i < cellGeometry().charHeight; ++i)
        for (int j = 0; j < cellGeometry().charWidth; ++j) {
            const bool set = cellGeometry().fontTable[code * cellGeometry().charHeight + i] & (0x80 >> j);
            if (layerPixel(column * cellGeometry().charWidth + j,
                           row * cellGeometry().charHeight + i) != (set ? fg : bg)) return false;
        }
    return true;
}

bool isControl(int b) { return b == 7 || b == 8 || b == 9 || b == 10 || b == 13 || b == 27 || b == 127; }

// The main loop on a raw pty whose slave side stands in for the shell.
class HighBytesThroughThePty : public RawPtyLoop {
protected:
    std::string configText() const override { return "[COLORS]\nbgcolor=0\nfgcolor=65535\n"; }
};

TEST_F(HighBytesThroughThePty, EveryByteTheShellWritesIsDrawnAsItsGlyph) {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        if (!isControl(b)) bytes += static_cast<char>(b);
    ASSERT_EQ(write(slave, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    mainLoopPass(state);
    ASSERT_EQ(term().cursorPos(), static_cast<int>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        EXPECT_TRUE(layerCellShows(static_cast<int>(i) / cellGeometry().columns,
                                   static_cast<int>(i) % cellGeometry().columns,
                                   static_cast<unsigned char>(bytes[i]), 0xFFFF, 0x0000))
            << "byte " << static_cast<int>(static_cast<unsigned char>(bytes[i]));
}

TEST_F(HighBytesThroughThePty, EveryQueuedByteReachesTheShellUnchanged) {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    setShownQueue(bytes);
    std::string received;
    char buffer[512];
    const double end = monotonicSeconds() + 5;
    while (received.size() < bytes.size() && monotonicSeconds() < end) {
        mainLoopPass(state);
        ssize_t count;
        while ((count = read(slave, buffer, sizeof buffer)) > 0) received.append(buffer, count);
    }
    EXPECT_TRUE(shownQueue().empty());
    EXPECT_TRUE(received == bytes) << received.size() << " of 256 bytes arrived in order";
}

}  // namespace
