// Byte streams drawn at random from a grammar of the sequences the console emulation and libvterm 0.1.4
// treat alike, each piece with the bytes the oracle needs to show the console's result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One piece of a stream: a run of text, a control, an escape or a control sequence.
struct StreamPiece {
    // What the adaptations need to know of a piece.
    enum class Kind : unsigned char {
        plain,          // the oracle gets oracleBytes
        text,           // printable bytes; in DEC graphics without the six drawn unlike libvterm
        cursorShown,    // CSI ? ... 25 ... h
        cursorHidden,   // CSI ? ... 25 ... l
        designation,    // ESC ( or ESC ) with 0 or B
        shift,          // SO or SI
        save,           // ESC 7, CSI s
        restore,        // ESC 8, CSI u
        reset,          // ESC c
        region,         // a valid DECSTBM, setting the rows top to bottom
        inRegionEdit,   // ICH, DCH, IL, DL: fed only with the cursor in the region
    };
    Kind kind;
    std::string bytes;             // what the emulation is fed (text: before that filter)
    std::string oracleBytes;       // what stands for bytes in libvterm, where that depends on no state
    int top = 0, bottom = 0;       // region: its rows, 0-based
    bool endsPendingWrap = false;  // on the console: a move, an erase, an edit, a line feed, ...
};

// The pieces of about size bytes for a screen of rows x columns, the same for the same seed.
std::vector<StreamPiece> randomPieces(uint32_t seed, int rows, int columns, std::size_t size);

// A piece as each side is fed it.
struct RenderedPiece {
    std::string console;
    std::string oracle;
    // Left out, for both, unless the cursor's row lies in these rows of the region when it comes.
    bool onlyInRegion = false;
    int regionTop = 0, regionBottom = 0;
    // libvterm ends its pending wrap only when the cursor moves. After a piece that ends the console's,
    // with the cursor on the last column, the oracle is also fed pendingWrapEnd, which there moves it away
    // and back.
    bool endsPendingWrap = false;
};

extern const char* const pendingWrapEnd;

// The bytes of the pieces in order for a screen of rows, with the adaptations that follow the console's
// state from the start.
std::vector<RenderedPiece> renderPieces(const std::vector<StreamPiece>& pieces, int rows);

// What the oracle is fed before the stream, after its reset, to start as the console starts.
extern const char* const oracleStart;
