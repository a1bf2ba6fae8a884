// Configuration bytes from 1 to 255 read alike whether char is signed (x86) or unsigned (ARM).
#include <gtest/gtest.h>

#include <string>

#include "app/config_file.h"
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

}  // namespace
