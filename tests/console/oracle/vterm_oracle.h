// The independent emulator the console emulation is compared with: libvterm's screen, driven in-process.
#pragma once

#include <vterm.h>

#include <cstddef>
#include <cstdint>
#include <string>

// What one cell of the oracle shows.
struct OracleCell {
    uint32_t codePoint;  // 0 for a cell never written or erased
    bool bold;
    bool underline;      // single, double or curly: the emulation draws all as one line
    bool blink;
    bool reverse;
    VTermColor foreground;
    VTermColor background;
};

// libvterm 0.1.4 pinned as: rows x columns, UTF-8 input on, a hard reset, no alternate screen (the
// console has none), the Linux console's palette and bold as the
// bright colour, and the default colours flagged as such; replies it would send
// the program are collected, not sent.
class VtermOracle {
public:
    VtermOracle(int rows, int columns);
    ~VtermOracle();
    VtermOracle(const VtermOracle&) = delete;
    VtermOracle& operator=(const VtermOracle&) = delete;

    void feed(const std::string& bytes);
    OracleCell cell(int row, int column) const;
    int cursorRow() const;
    int cursorColumn() const;
    bool cursorVisible() const { return visibleCursor; }
    // The colour as 8-bit red, green and blue through libvterm's palette.
    void toRgb(VTermColor colour, int& red, int& green, int& blue) const;
    const std::string& replies() const { return sentReplies; }

private:
    static void collectReply(const char* bytes, std::size_t length, void* self);
    static int noteProperty(VTermProp property, VTermValue* value, void* self);

    VTerm* terminal;
    VTermScreen* screen;
    VTermScreenCallbacks callbacks{};
    bool visibleCursor = true;
    std::string sentReplies;
};
