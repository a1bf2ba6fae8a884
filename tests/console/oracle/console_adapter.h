// What libvterm is fed so that it shows what the Linux console shows, for the few sequences the recorded
// programs send that the two treat differently; and a note of every known difference left unadapted.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Fed the program's bytes in order, in pieces of any size; returns the oracle's bytes for each piece.
// Adapted, each one case:
// - "ESC P": the console knows no DCS and ignores these two bytes, so what follows is drawn (vim's probe
//   "ESC P z z ESC \" writes "zz"); libvterm would swallow it as a DCS string. Dropped.
// - "ESC ] P nrrggbb" (palette entry, seven hex digits, no terminator) and "ESC ] R" (palette reset): libvterm
//   would take them for the start of an OSC string and swallow everything up to a BEL or ST. Dropped.
// - "CSI ? 1049 h/l" (and 47, 1047, 1048): no alternate screen on the console, which ignores them; libvterm
//   saves and restores the cursor with them even without its alternate screen. Dropped.
// - A byte that is not valid UTF-8 (0xA0-0xFF): the emulation draws its Latin-1 glyph, libvterm U+FFFD.
//   Fed as that Latin-1 code point in UTF-8.
class ConsoleAdapter {
public:
    std::string adapt(const unsigned char* bytes, std::size_t length);
    // Sequences met so far that libvterm treats unlike the console and that adapt() leaves alone, each with
    // its byte offset; a stream that holds one cannot be compared.
    const std::vector<std::string>& unadapted() const { return differences; }

private:
    enum class State { Ground, Escape, EscapeIntermediate, OscStart, Palette, Csi };

    void ground(unsigned char byte, std::string& out);
    void escape(unsigned char byte, std::string& out);
    bool csiFinished(unsigned char final);  // false when the sequence is kept from libvterm
    void utf8Byte(unsigned char byte, std::string& out);
    void releaseHeldUtf8(std::string& out);
    void latin1(unsigned char byte, std::string& out);
    void note(const std::string& what);

    State state = State::Ground;
    std::size_t offset = 0;          // of the byte being looked at, in the whole stream
    std::string sequence;            // CSI parameters and intermediates, or an escape's intermediates
    int paletteDigits = 0;
    std::string heldUtf8;            // the start of a UTF-8 sequence not yet complete
    std::size_t utf8Needed = 0;      // continuation bytes still to come
    std::vector<std::string> differences;
};
