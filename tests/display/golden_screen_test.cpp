// Golden screens: the whole display after every 512-byte chunk of a corpus of shell output, in every
// geometry, with and without a picture and the keyboard rows, against hashes recorded once. However the
// drawing is done, the user must see the same screen at every chunk end.
//
// ZARNAK_RECORD_GOLDEN=<file> writes the hashes of the current drawing to <file> instead of comparing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "config/config.h"
#include "display/cursor_bar.h"
#include "display/damage.h"
#include "basic/output_interpreter.h"
#include "display/surfaces.h"
#include "support/test_env.h"
#include "vkeyboard/key_button.h"

namespace {

// Plays generated byte streams through the interpreter in every setup and reduces the screen to
// one hash after each chunk. A stream of 12 KB makes 24 chunks, so each pair of setup and stream
// yields 24 hashes, stored under a key made of both names. screensOf does the playing; the test
// either writes its hashes to a file or compares them with those readGolden loads. Sizes, seeds,
// patterns and pictures all feed the hashes, so changing one of them calls for a new recording.
constexpr std::size_t chunkSize = 512;
constexpr std::size_t streamSize = 12 * 1024;
const char* const goldenFile = ZARNAK_SOURCE_DIR "/tests/display/golden_screens.txt";
// RGBA: transparent, half transparent and opaque parts.
const char* const halfAlphaPicture = ZARNAK_SOURCE_DIR "/tests/fixtures/half_alpha.png";

// Whole patterns are appended until the size is reached, then the excess is cut off, perhaps in
// the middle of an escape sequence. The pattern must not be empty, or the loop would not end.
std::string repeatToSize(const std::string& pattern) {
    std::string stream;
    while (stream.size() < streamSize) stream += pattern;
    return stream.substr(0, streamSize);
}

std::string directoryListing() {
    std::string listing;
    // Each line holds 62 to 64 characters, so it wraps in the 53 columns of 6x10 and fits the 80
    // of 4x6. The 120 lines come to less than 8 KB and are repeated.
    for (int i = 0; i < 120; ++i)
        listing += "-rw-r--r--    1 root     root     " + std::to_string(1000 + i * 37) +
                   " Jan  1 12:00 file_" + std::to_string(i) + ".txt\r\n";
    return repeatToSize(listing);
}

std::string colouredOutput() {
    return repeatToSize(
        "\033[01;34mbin\033[0m  \033[01;34metc\033[0m  notes.txt  \033[7mrev\033[0m  "
        "\033[01;32mrun.sh\033[0m  "
        "\033[31;42mcore\033[0m  data.csv  \033[01;36mlink\033[0m  \033[33;44mpipe\033[49m tail\033[0m\r\n");
}

// A full-screen program: every row positioned, written and erased to its end, erases and insertions.
std::string fullScreenRedraw() {
    std::string stream;
    for (int frame = 0; stream.size() < streamSize; ++frame) {
        stream += "\033[H";
        // The row step goes 1, 2, 3 with the frame, so some frames leave rows of the one before
        // standing, and the starting column shifts from 1 to 7. Row 40 is the last that 240 pixels
        // hold with 4x6 and lies past the end with 6x10.
        for (int row = 1; row <= 40; row += 1 + frame % 3)
            stream += "\033[" + std::to_string(row) + ";" + std::to_string(1 + frame % 7) + "H " +
                      std::to_string(row * 1234 + frame) + " root  20  0  S  0.1  0:00.01 ash\033[K";
        stream += "\033[5;3H\033[2P\033[4@\033[L\033[12;40H\033[J\033[20;1H\033[7m-- status --\033[0m";
        if (frame % 4 == 3) stream += "\033[H\033[2J";
    }
    return stream.substr(0, streamSize);
}

std::string randomBytes() {
    std::mt19937 generator(1234567);
    // The distribution is over int because the standard allows no char type there. The engine's
    // numbers are fixed by the standard but the distribution's are not, so recorded hashes belong
    // to the standard library they were made with.
    std::uniform_int_distribution<int> byte(0, 255);
    std::string stream(streamSize, '\0');
    for (char& b : stream) b = static_cast<char>(byte(generator));
    return stream;
}

// Escape edge cases and controls in a seeded random order, so sequences also straddle chunk ends.
std::string escapeEdgeCases() {
    // An octal escape ends after three digits, so "\0337" is ESC followed by the digit 7. The NUL
    // needs an explicit length, as its literal alone would convert to an empty string.
    // 999999999999 does not fit in 32 bits, and 99;99 lies beyond the last cell in both fonts.
    const std::vector<std::string> pieces = {
        "\033[5H",      "\033[5;10H",  "\033[H",        "\033[0A",      "\033[0G",     "\033[100B",
        "\033[30;1H",   "\033[99;99H", "\0337",         "\0338",        "\033[L",      "\033[3@",
        "\033[2P",      "\033[99P",    "\033[99@",      "\033[0P",      "\033[K",      "\033[J",
        "\033[1J",      "\033[1K",     "\033[2J",       "\033[1;31m",   "\033[0;7m",   "\033[7m",
        "\033[m",       "\033[31;m",   "\033[1;2;3m",   "\033[27m",     "\033[0m",     "\033[41m",
        "\033[46;30m",  "\033[49m",    "\033\033[A",    "\033[\n",      "\033(B",      "\033[?25l",
        "\033[?1049h",  "\033[3D",     "\033[D",        "\033[12d",     "\033[0d",     "\033[60G",
        "\x7f",         "\r\x7f",      "\b\b\b",        "\t",           "\r",          "\n",
        "\a",           std::string("\0", 1),           "\xe9\xb0\x12", "hello, world", "\033[C",
        "\033[4C",      "\033[2A",     "\033[B",        "\033[999999999999A",
        "\033[45m    \033[0m"};
    std::mt19937 generator(424242);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::string stream;
    while (stream.size() < streamSize) stream += pieces[pick(generator)];
    return stream.substr(0, streamSize);
}

struct Stream {
    const char* name;
    std::string (*make)();
};
const Stream streams[] = {{"listing", directoryListing},
                          {"coloured", colouredOutput},
                          {"fullscreen", fullScreenRedraw},
                          {"random", randomBytes},
                          {"escapes", escapeEdgeCases}};

enum class Picture { none, full, partial, halfAlpha, colourKeyed };

// termSize 1 selects 6x10 and 2 selects 4x6. The name is part of the key in the golden file, so a
// renamed setup no longer finds its recorded hashes.
struct ScreenSetup {
    const char* name;
    int termSize;
    bool keyboardRows;
    Picture picture;
    int bg, fg, cursor;
    bool keysOverText;  // keys drawn on text cells after each chunk's output, before its flush
};
// With bg 0 the picture shows behind the text; 4x6-keyboard-picture turns this round with fg 0 on
// bg 2016, so the picture shows through the strokes.
const ScreenSetup setups[] = {
    {"6x10", 1, false, Picture::none, 0, 65535, 2016, false},
    {"6x10-picture", 1, false, Picture::full, 0, 65535, 2016, false},
    {"6x10-partial", 1, false, Picture::partial, 0, 65504, 63488, false},
    {"6x10-keyboard", 1, true, Picture::none, 0, 65535, 2016, false},
    {"6x10-keyboard-picture", 1, true, Picture::full, 31, 65535, 65535, false},
    {"6x10-keyboard-partial", 1, true, Picture::partial, 0, 2016, 63519, false},
    {"4x6", 2, false, Picture::none, 0, 65535, 2016, false},
    {"4x6-picture", 2, false, Picture::full, 0, 65535, 2016, false},
    {"4x6-partial", 2, false, Picture::partial, 0, 65535, 31, false},
    {"4x6-keyboard", 2, true, Picture::none, 0, 65535, 2016, false},
    {"4x6-keyboard-picture", 2, true, Picture::full, 2016, 0, 63488, false},
    {"4x6-keyboard-partial", 2, true, Picture::partial, 0, 65535, 2016, false},
    {"6x10-keys-over-text", 1, true, Picture::full, 0, 65535, 2016, true},
    {"4x6-keys-over-text", 2, true, Picture::none, 0, 65535, 2016, true},
    {"4x6-keys-over-text-partial", 2, true, Picture::partial, 0, 65504, 63488, true},
    {"6x10-half-alpha", 1, false, Picture::halfAlpha, 0x4208, 65535, 2016, false},
    {"4x6-keyboard-half-alpha", 2, true, Picture::halfAlpha, 0, 65504, 63488, false},
    {"6x10-keyboard-colour-keyed", 1, true, Picture::colourKeyed, 0x4208, 65535, 2016, false},
    {"4x6-colour-keyed", 2, false, Picture::colourKeyed, 0, 65535, 31, false},
};

// A picture whose every pixel row differs, so a band composed from the wrong rows shows.
std::string writePatternPicture(int width, int height) {
    SDL_Surface* picture = SDL_CreateRGBSurface(0, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
    for (int y = 0; y < height; ++y) {
        // Rows are pitch bytes apart, which may be more than width * 2, so the offset is added in
        // bytes before the cast.
        auto* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
        // Pixel (2, 3) gets (74 + 273) ^ 6 = 349. Larger results keep their low 16 bits.
        for (int x = 0; x < width; ++x) row[x] = static_cast<Uint16>((x * 37 + y * 91) ^ (x * y));
    }
    const std::string path = writeTempFile("", "pattern.bmp");
    SDL_SaveBMP(picture, path.c_str());
    SDL_FreeSurface(picture);
    return path;
}

void setUpScreen(const ScreenSetup& setup) {
    std::string config = "[GENERAL]\nvkeyboard=" + std::string(setup.keyboardRows ? "true" : "false") +
                         "\nterm_size=" + std::to_string(setup.termSize) + "\n[COLORS]\nbgcolor=" +
                         std::to_string(setup.bg) + "\nfgcolor=" + std::to_string(setup.fg) +
                         "\ncursorcolor=" + std::to_string(setup.cursor) + "\n";
    // At most one of these lines applies, and it lands in [COLORS], the last section. The partial
    // picture leaves the right 120 pixel columns and the bottom 110 pixel rows bare.
    if (setup.picture == Picture::full) config += "background=" + writePatternPicture(320, 240) + "\n";
    if (setup.picture == Picture::partial) config += "background=" + writePatternPicture(200, 130) + "\n";
    if (setup.picture == Picture::halfAlpha) config += "background=" + std::string(halfAlphaPicture) + "\n";
    if (setup.picture == Picture::colourKeyed) config += "background=" + writeColourKeyedPicture(320, 240) + "\n";
    setUpTerminal(config);
    if (setup.keyboardRows) {
        // The keyboard draws straight onto the display below the text area; no text drawing may touch it.
        SDL_Rect keyboard{0, 210, 320, 30};
        SDL_FillRect(surfaces().screenSurface, &keyboard, 0x5AEB);
        SDL_UpdateRect(surfaces().screenSurface, 0, 210, 320, 30);
    }
}

// Keys on text cells: one straddling the end of the 4x6 text area (pixel row 203), one amid the text, one
// on the first cell, where the cursor often is. They take turns at being highlighted.
void drawKeysOverText(std::size_t chunk) {
    struct Placed {
        int textRow, textColumn;
        const char* label;
        int back, fore;
    };
    const Placed placed[] = {
        {20, 10, "Key", 0x0010, 0xFFE0}, {3, 40, "Mid", 0xF800, 0xFFFF}, {0, 0, "T", 0x07E0, 0}};
    for (std::size_t i = 0; i < sizeof placed / sizeof placed[0]; ++i) {
        KeyButton key(testDisplay(), placed[i].textRow, placed[i].textColumn, KeyLabels("", placed[i].label),
                      placed[i].back, placed[i].fore);
        // The button lives for one draw, so the alternation comes from the chunk number: at chunk
        // 0 the first and third keys get true, at chunk 1 the second.
        key.draw((chunk + i) % 2 == 0);
    }
}

uint64_t screenHash() {
    uint64_t hash = 14695981039346656037ull;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            // FNV-1a with whole pixels in place of bytes: the xor comes before the multiplication,
            // so the order of the pixels counts, and unsigned overflow wraps by definition.
            hash = (hash ^ screenPixel(x, y)) * 1099511628211ull;
        }
    return hash;
}

// The screen after every chunk and the flush that follows it; every third chunk end the cursor blinks, as
// the main loop's tick does.
std::vector<uint64_t> screensOf(const ScreenSetup& setup, const std::string& stream) {
    setUpScreen(setup);
    std::vector<uint64_t> hashes;
    bool barOn = false;
    for (std::size_t at = 0, chunk = 0; at < stream.size(); at += chunkSize, ++chunk) {
        shownBasic().interpret(term(), stream.data() + at, std::min(chunkSize, stream.size() - at));
        // Chunks 2, 5, 8 and so on toggle the bar: shown at 2, hidden at 5. barOn follows these
        // calls alone, not what the interpreter does in between.
        if (chunk % 3 == 2) {
            Terminal* shown = drawnTerminal(testDisplay());
            barOn ? hideCursorBar(testDisplay(), shown) : showCursorBar(testDisplay(), shown);
            barOn = !barOn;
        }
        if (setup.keysOverText) drawKeysOverText(chunk);
        flushDisplay(testDisplay());
        hashes.push_back(screenHash());
    }
    return hashes;
}

// Gives for instance 4x6-picture/random. No name may contain a blank, because readGolden takes the
// key as the first word of a line.
std::string keyOf(const ScreenSetup& setup, const Stream& stream) {
    return std::string(setup.name) + "/" + stream.name;
}

std::map<std::string, std::vector<uint64_t>> readGolden() {
    std::map<std::string, std::vector<uint64_t>> golden;
    // A file that cannot be opened gives an empty map, which the test reports as no recorded
    // screens.
    std::ifstream in(goldenFile);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        uint64_t hash;
        while (fields >> std::hex >> hash) golden[key].push_back(hash);
    }
    return golden;
}

TEST(GoldenScreens, EveryChunkEndShowsTheRecordedScreen) {
    if (const char* recordTo = getenv("ZARNAK_RECORD_GOLDEN")) {
        std::ofstream out(recordTo);
        for (const ScreenSetup& setup : setups)
            for (const Stream& stream : streams) {
                out << keyOf(setup, stream);
                for (uint64_t hash : screensOf(setup, stream.make())) out << ' ' << std::hex << hash;
                out << '\n';
            }
        // GTEST_SKIP returns from the test, so a recording run is reported as skipped and not as a
        // passed comparison.
        GTEST_SKIP() << "recorded into " << recordTo;
    }
    const auto golden = readGolden();
    ASSERT_FALSE(golden.empty()) << "no recorded screens in " << goldenFile;
    for (const ScreenSetup& setup : setups)
        for (const Stream& stream : streams) {
            const std::string key = keyOf(setup, stream);
            const auto recorded = golden.find(key);
            ASSERT_NE(recorded, golden.end()) << key << " was not recorded";
            const std::vector<uint64_t> hashes = screensOf(setup, stream.make());
            // Checked before the loop, since an index past the end of the recorded hashes would be
            // undefined.
            ASSERT_EQ(hashes.size(), recorded->second.size()) << key;
            // Stops at the first difference, since later screens build on that one. A failure at
            // chunk 5 concerns the stream up to byte 6 * 512 = 3072.
            for (std::size_t chunk = 0; chunk < hashes.size(); ++chunk)
                ASSERT_EQ(hashes[chunk], recorded->second[chunk])
                    << key << ": screen differs after chunk " << chunk;
        }
}

}  // namespace
