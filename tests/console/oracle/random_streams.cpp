// The grammar of the randomized differential test, and the console state its adaptations follow.
//
// Left out, as libvterm 0.1.4 shows them unlike the Linux console (console_codes(4), drivers/tty/vt):
// - the colours the console treats its own way, which the byte tables check instead: SGR 90-97 (bold
//   in the colour of 30-37 to the console, a bright colour without bold to libvterm), 100-107 (the
//   backgrounds of 40-47 to the console, bright ones to libvterm), 38 and 48 (shoehorned into the sixteen
//   and the eight by the console, kept as they are by libvterm), half-bright (2, which libvterm ignores)
//   and 22 (which ends bold, and with it the bright colour, on the console; libvterm keeps the colour);
// - in DEC graphics the bytes + , - . 0 _, which the console maps to arrows, a block and a blank and
//   libvterm leaves as they are;
// - parameters where one side overflows: libvterm takes 2147483647 for an omitted parameter, keeps only
//   31 bits, and adds a relative move to the position in an int (as the console does in its own way), so
//   huge relative moves and counts stop at 1000000 and only absolute ones go up to 99999999999, whose low
//   31 bits still make a huge number; the emulation saturates them all;
// - more than 16 parameters, the most the console keeps; libvterm 0.1.4 writes past its own 16 and crashes;
// - DECALN (ESC # 8): libvterm fills the screen with E in its whole pen, the console with its erase
//   character (the colours only, as the emulation does);
// - U+0080-U+009F (C1 controls to libvterm), wide characters and the box-drawing diagonals U+2571-U+2573
//   (drawn as look-alikes by the emulation, '?' by the comparison).
// Adapted, the oracle being fed what shows the console's result:
// - DECSTBM: the console ignores a region of fewer than two rows or past the last row; libvterm would
//   reset the region and send the cursor home. Dropped; a valid one is fed as the console reads it
//   (0 or omitted: 1 for the top, the last row for the bottom).
// - ICH, DCH, IL and DL with the cursor outside the scrolling region: libvterm ignores them all. The
//   console acts on ICH and DCH (insert_char and delete_char know no region), and on IL and DL above the
//   region (csi_L and csi_M scroll from the cursor's row to the region's bottom). Fed to neither side
//   then; the test asks the oracle where the cursor is when such a piece comes.
// - The pending wrap: the console ends it with every move (even to where the cursor is), erase, edit,
//   line feed, reverse line feed and restore (drivers/tty/vt: gotoxy, lf, ri, csi_J, csi_K, csi_X,
//   insert_char, delete_char, csi_L, csi_M); libvterm only when the cursor's place changes, so not for an
//   erase, an edit, a line feed that scrolls, or a move that stays. See pendingWrapEnd.
// - CSI ? Pm h and l with several modes: libvterm sets or resets only the first, the console each.
//   Fed one sequence per mode.
// - CSI s and CSI u: unknown to libvterm; fed as ESC 7 and ESC 8.
// - ESC 8: the console restores the character sets G0, G1 and the active one, and leaves the cursor's
//   visibility alone; libvterm restores the visibility and not the sets. Followed by what the console has.
// - Text in DEC graphics: libvterm decodes the rest of a run of text as UTF-8 once a byte from 0x80 on
//   came in it, so the ASCII after it would lose the graphics the console (and the emulation) give it.
//   The oracle is fed a NUL, which both ignore, before the ASCII that follows such a byte or starts a piece.
// - ESC c: the console saves the reset cursor (home, default rendition) and designates G1 DEC graphics;
//   libvterm keeps what was saved and makes G1 ASCII. Followed by ESC ) 0 and ESC 7; oracleStart does the
//   same at the start.
#include "random_streams.h"
#include "support/test_env.h"

#include <random>

const char* const oracleStart = "\033)0\0337";
// BS from the last column goes to the one before it in both, also from the pending wrap; CUF comes back.
const char* const pendingWrapEnd = "\b\033[C";

namespace {

constexpr char escape = '\033';

class Grammar {
public:
    Grammar(uint32_t seed, int rows, int columns) : random(seed), rows(rows), columns(columns) {}

    void piece(std::vector<StreamPiece>& out);

private:
    using Kind = StreamPiece::Kind;

    int below(int count) { return static_cast<int>(random() % static_cast<uint32_t>(count)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, std::size_t Count>
    const T& oneOf(const T (&choices)[Count]) { return choices[below(static_cast<int>(Count))]; }

    // A parameter: omitted, 0, small, or huge (absolute ones up to 99999999999).
    std::string count(int small, bool absolute = false) {
        static const char* const huge[] = {"999", "65535", "1000000"};
        static const char* const hugeAbsolute[] = {"2147483646", "99999999999"};
        const int kind = below(10);
        if (kind == 0) return "";
        if (kind == 1) return "0";
        if (kind == 2) return absolute && chance(50) ? oneOf(hugeAbsolute) : oneOf(huge);
        return std::to_string(1 + below(small));
    }
    // A row parameter of an absolute move: 2147483646 plus the region's top in origin mode would overflow
    // libvterm's int.
    std::string rowParameter() {
        std::string value = count(rows + 3, true);
        return value == "2147483646" ? "99999999999" : value;
    }

    void add(std::vector<StreamPiece>& out, Kind kind, std::string bytes, std::string oracleBytes) {
        out.push_back(StreamPiece{kind, std::move(bytes), std::move(oracleBytes)});
    }
    void plain(std::vector<StreamPiece>& out, const std::string& bytes) { add(out, Kind::plain, bytes, bytes); }
    void csi(std::vector<StreamPiece>& out, const std::string& body) { plain(out, "\033[" + body); }
    // The piece just added ends the pending wrap on the term().console.
    static void endingPendingWrap(std::vector<StreamPiece>& out) { out.back().endsPendingWrap = true; }

    void text(std::vector<StreamPiece>& out);
    void utf8(std::string& bytes);
    void control(std::vector<StreamPiece>& out);
    void cursorMove(std::vector<StreamPiece>& out);
    void erase(std::vector<StreamPiece>& out);
    void edit(std::vector<StreamPiece>& out);
    void region(std::vector<StreamPiece>& out);
    void escapes(std::vector<StreamPiece>& out);
    void modes(std::vector<StreamPiece>& out);
    void rendition(std::vector<StreamPiece>& out);
    void charsets(std::vector<StreamPiece>& out);
    void interruptions(std::vector<StreamPiece>& out);

    std::mt19937 random;
    int rows, columns;
};

void appendUtf8(std::string& bytes, char32_t codePoint) {
    if (codePoint < 0x800) {
        bytes += static_cast<char>(0xC0 | (codePoint >> 6));
    } else {
        bytes += static_cast<char>(0xE0 | (codePoint >> 12));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    }
    bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
}

// Printable ASCII, Latin-1 letters and symbols, box drawing, the DEC graphics symbols; of runs of any
// length, ones that end on the last column (the pending wrap) and just before or after it, from the
// start of a row or from the last column.
void Grammar::text(std::vector<StreamPiece>& out) {
    int length;
    const int shape = below(10);
    if (shape < 2) {
        plain(out, "\r");
        endingPendingWrap(out);
        length = columns + below(3) - 1;
    } else if (shape < 3) {
        csi(out, std::to_string(1 + below(rows)) + ";" + std::to_string(columns) + "H");
        endingPendingWrap(out);
        length = 1 + below(2);
    } else {
        length = shape < 8 ? 1 + below(12) : 1 + below(columns * 3);
    }
    std::string bytes;
    const bool mixed = chance(30);
    for (int k = 0; k < length; ++k) {
        if (mixed && chance(15))
            utf8(bytes);
        else
            bytes += static_cast<char>(0x20 + below(0x5F));
    }
    add(out, Kind::text, bytes, "");
}

void Grammar::utf8(std::string& bytes) {
    // The DEC graphics symbols the emulation knows by their code points, and two with no glyph.
    static const char32_t symbols[] = {0x25C6, 0x2592, 0x2409, 0x240C, 0x240D, 0x240A, 0x2424, 0x240B,
                                       0x23BA, 0x23BB, 0x23BC, 0x23BD, 0x2264, 0x2265, 0x03C0, 0x2260,
                                       0x0394, 0x20AC};
    // Letters and signs beyond Latin-1 that the fonts draw or lack: Latin Extended-A, Greek, Cyrillic,
    // arrows, block elements, braille. (Wide characters are left to the byte-feeding tables: without
    // auto margins libvterm and the emulation part ways over one that reaches the last column.)
    static const std::pair<char32_t, int> blocks[] = {{0x0100, 0x80}, {0x0391, 0x39}, {0x0410, 0x40},
                                                       {0x2190, 0x10}, {0x2580, 0x20}, {0x2800, 0x100}};
    const int kind = below(4);
    if (kind == 0) {
        appendUtf8(bytes, static_cast<char32_t>(0xA0 + below(0x60)));
    } else if (kind == 1) {
        appendUtf8(bytes, static_cast<char32_t>(0x2500 + below(0x80)));
    } else if (kind == 2) {
        const auto& [first, count] = oneOf(blocks);
        appendUtf8(bytes, first + static_cast<char32_t>(below(count)));
    } else {
        appendUtf8(bytes, oneOf(symbols));
    }
}

// CR, LF, BS, HT, VT, FF, alone or a few in a row.
void Grammar::control(std::vector<StreamPiece>& out) {
    static const char controls[] = {'\r', '\n', '\b', '\t', '\v', '\f'};
    std::string bytes;
    for (int k = below(3); k >= 0; --k) bytes += oneOf(controls);
    plain(out, bytes);
    // HT leaves it, as on the console; any other of these ends it.
    if (bytes.find_first_not_of('\t') != std::string::npos) endingPendingWrap(out);
}

// CUU, CUD, CUF, CUB, CNL, CPL, CHA, HPA, VPA, VPR, HPR, CUP, HVP.
void Grammar::cursorMove(std::vector<StreamPiece>& out) {
    static const char relative[] = {'A', 'B', 'C', 'D', 'E', 'F', 'e', 'a'};
    const int kind = below(4);
    if (kind == 0)
        csi(out, count(columns + 3) + oneOf(relative));
    else if (kind == 1)
        csi(out, count(columns + 3, true) + (chance(50) ? "G" : "`"));
    else if (kind == 2)
        csi(out, rowParameter() + "d");
    else
        csi(out, rowParameter() + (chance(80) ? ";" + count(columns + 3, true) : "") + (chance(80) ? "H" : "f"));
    endingPendingWrap(out);
}

// ED and EL 0, 1, 2 (or omitted), ECH.
void Grammar::erase(std::vector<StreamPiece>& out) {
    static const char* const which[] = {"", "0", "1", "2"};
    const int kind = below(3);
    if (kind == 0) csi(out, std::string(oneOf(which)) + "J");
    else if (kind == 1) csi(out, std::string(oneOf(which)) + "K");
    else csi(out, count(columns + 3) + "X");
    endingPendingWrap(out);
}

// ICH, DCH, IL, DL.
void Grammar::edit(std::vector<StreamPiece>& out) {
    static const char finals[] = {'@', 'P', 'L', 'M'};
    const char final = oneOf(finals);
    const bool lines = final == 'L' || final == 'M';
    const std::string bytes = "\033[" + count(lines ? rows + 3 : columns + 3) + final;
    add(out, Kind::inRegionEdit, bytes, bytes);
    endingPendingWrap(out);
}

// DECSTBM, valid and not; libvterm is fed what the console makes of it.
void Grammar::region(std::vector<StreamPiece>& out) {
    const std::string top = chance(20) ? "" : chance(10) ? "0" : std::to_string(1 + below(rows));
    const std::string bottom = chance(20) ? "" : chance(10) ? "0" : std::to_string(1 + below(rows + 2));
    const std::string bytes = "\033[" + top + (chance(90) ? ";" + bottom : "") + "r";
    const std::size_t separator = bytes.find(';');
    const int topRow = top.empty() || top == "0" ? 1 : std::stoi(top);
    const std::string bottomText = separator == std::string::npos ? "" : bottom;
    const int bottomRow = bottomText.empty() || bottomText == "0" ? rows : std::stoi(bottomText);
    if (topRow >= bottomRow || bottomRow > rows) {
        add(out, Kind::plain, bytes, "");
        return;
    }
    add(out, Kind::region, bytes, "\033[" + std::to_string(topRow) + ";" + std::to_string(bottomRow) + "r");
    out.back().top = topRow - 1;
    out.back().bottom = bottomRow - 1;
    endingPendingWrap(out);
}

// IND, NEL, RI, HTS, TBC, save and restore, and rarely RIS.
void Grammar::escapes(std::vector<StreamPiece>& out) {
    const int kind = below(20);
    if (kind < 3) plain(out, "\033D");
    else if (kind < 5) plain(out, "\033E");
    else if (kind < 9) plain(out, "\033M");
    else if (kind < 10) plain(out, "\033H");
    else if (kind < 11) csi(out, oneOf({"g", "0g", "3g"}));
    else if (kind < 14) add(out, Kind::save, chance(70) ? "\0337" : "\033[s", "\0337");
    else if (kind < 19) add(out, Kind::restore, chance(70) ? "\0338" : "\033[u", "\0338");
    else add(out, Kind::reset, "\033c", "");
    // All but HTS, TBC and the save.
    if (kind < 9 || kind >= 14) endingPendingWrap(out);
}

// IRM, or DECOM, DECAWM and DECTCEM, one to three of them in a sequence.
void Grammar::modes(std::vector<StreamPiece>& out) {
    static const char* const privateModes[] = {"6", "7", "25"};
    const bool on = chance(50);
    const char* const set = on ? "h" : "l";
    if (chance(25)) {
        csi(out, std::string("4") + set);
        return;
    }
    std::string body = "?", oneByOne;
    bool origin = false, visibility = false;
    for (int k = below(3); k >= 0; --k) {
        const std::string mode = oneOf(privateModes);
        origin = origin || mode == "6";
        visibility = visibility || mode == "25";
        body += mode + (k > 0 ? ";" : "");
        oneByOne += "\033[?" + mode + set;
    }
    add(out, visibility ? (on ? Kind::cursorShown : Kind::cursorHidden) : Kind::plain, "\033[" + body + set,
        oneByOne);
    if (origin) endingPendingWrap(out);  // the cursor goes home
}

// SGR with one to four codes (16 parameters at most), or none.
void Grammar::rendition(std::vector<StreamPiece>& out) {
    // Setting bold, underline and reverse twice as often as the rest. Blink and hidden show nothing in
    // the emulation; libvterm reports blink, which the comparison does not draw, and not hidden. 21 is
    // double underline in both, drawn as one line.
    static const char* const codes[] = {"0", "1", "4", "7", "24", "27", "39", "49", "1",
                                        "4", "7", "5", "8", "21", "25", "28"};
    const int count = below(5);
    std::string body;
    for (int k = 0; k < count; ++k) {
        if (k > 0) body += ';';
        const int kind = below(8);
        if (kind == 0 && chance(20)) {
            // omitted, which both read as 0
        } else if (kind < 3) {
            body += oneOf(codes);
        } else {
            body += std::to_string(oneOf({30, 40}) + below(8));
        }
    }
    if (count == 0 && chance(50)) body = "0";
    csi(out, body + "m");
}

// ESC ( 0, ESC ( B, ESC ) 0, ESC ) B, SO, SI.
void Grammar::charsets(std::vector<StreamPiece>& out) {
    if (chance(50)) {
        add(out, Kind::shift, chance(50) ? "\016" : "\017", "");
        return;
    }
    std::string bytes = {escape, chance(50) ? '(' : ')', chance(50) ? '0' : 'B'};
    add(out, Kind::designation, bytes, "");
}

// Controls that do nothing, a control inside a sequence, a sequence cut short by CAN, SUB or ESC, and
// sequences the console does not know (a private leader, an unknown final byte).
void Grammar::interruptions(std::vector<StreamPiece>& out) {
    static const char* const nothing[] = {"\0", "\177", "\a"};
    static const char inside[] = {'\r', '\n', '\b', '\v'};
    static const char* const unknown[] = {"?2A", ">1B", "=1C", "5z", "?3;4H", ">m"};
    static const char cut[] = {'\030', '\032'};
    const std::string number = std::to_string(1 + below(rows));
    const int kind = below(5);
    if (kind == 0) {
        const char* const bytes = oneOf(nothing);
        plain(out, std::string(bytes, 1));  // NUL too
    } else if (kind == 1) {
        csi(out, number + oneOf(inside) + ";" + std::to_string(1 + below(columns)) + "H");
        endingPendingWrap(out);
    } else if (kind == 2) {
        csi(out, number + ";" + oneOf(cut));
    } else if (kind == 3) {
        csi(out, number + "\033[" + number + "C");
        endingPendingWrap(out);
    } else {
        csi(out, oneOf(unknown));
    }
}

void Grammar::piece(std::vector<StreamPiece>& out) {
    const int kind = below(100);
    if (kind < 31) text(out);
    else if (kind < 34) interruptions(out);
    else if (kind < 44) control(out);
    else if (kind < 60) cursorMove(out);
    else if (kind < 66) erase(out);
    else if (kind < 72) edit(out);
    else if (kind < 75) region(out);
    else if (kind < 82) escapes(out);
    else if (kind < 86) modes(out);
    else if (kind < 95) rendition(out);
    else charsets(out);
}

// What of the console's state the adaptations need.
struct ConsoleModel {
    int regionTop = 0, regionBottom = 0;
    bool cursorShown = true;
    char sets[2] = {'B', '0'};
    int active = 0;
    char savedSets[2] = {'B', '0'};
    int savedActive = 0;
};

// DEC graphics draws these unlike libvterm.
bool drawnApart(char byte) { return std::string("+,-.0_").find(byte) != std::string::npos; }

}  // namespace

std::vector<StreamPiece> randomPieces(uint32_t seed, int rows, int columns, std::size_t size) {
    Grammar grammar(seed, rows, columns);
    std::vector<StreamPiece> pieces;
    std::size_t length = 0;
    while (length < size) {
        grammar.piece(pieces);
        length += pieces.back().bytes.size();
    }
    return pieces;
}

std::vector<RenderedPiece> renderPieces(const std::vector<StreamPiece>& pieces, int rows) {
    using Kind = StreamPiece::Kind;
    const ConsoleModel start{0, rows - 1};
    ConsoleModel model = start;
    std::vector<RenderedPiece> rendered;
    for (const StreamPiece& piece : pieces) {
        RenderedPiece out{piece.bytes, piece.bytes};
        out.endsPendingWrap = piece.endsPendingWrap;
        switch (piece.kind) {
            case Kind::plain:
                out.oracle = piece.oracleBytes;
                break;
            case Kind::region:
                out.oracle = piece.oracleBytes;
                model.regionTop = piece.top;
                model.regionBottom = piece.bottom;
                break;
            case Kind::inRegionEdit:
                out.onlyInRegion = true;
                out.regionTop = model.regionTop;
                out.regionBottom = model.regionBottom;
                break;
            case Kind::text:
                if (model.sets[model.active] == '0') {
                    out.console.clear();
                    out.oracle.assign(1, '\0');
                    bool afterUtf8 = false;
                    for (char byte : piece.bytes) {
                        if (drawnApart(byte)) continue;
                        const bool high = static_cast<unsigned char>(byte) >= 0x80;
                        if (afterUtf8 && !high) out.oracle += '\0';
                        afterUtf8 = high;
                        out.console += byte;
                        out.oracle += byte;
                    }
                }
                break;
            case Kind::cursorShown:
            case Kind::cursorHidden:
                out.oracle = piece.oracleBytes;
                model.cursorShown = piece.kind == Kind::cursorShown;
                break;
            case Kind::designation:
                model.sets[piece.bytes[1] == '(' ? 0 : 1] = piece.bytes[2];
                break;
            case Kind::shift:
                model.active = piece.bytes[0] == '\016' ? 1 : 0;
                break;
            case Kind::save:
                out.oracle = piece.oracleBytes;
                model.savedSets[0] = model.sets[0];
                model.savedSets[1] = model.sets[1];
                model.savedActive = model.active;
                break;
            case Kind::restore:
                model.sets[0] = model.savedSets[0];
                model.sets[1] = model.savedSets[1];
                model.active = model.savedActive;
                out.oracle = piece.oracleBytes + "\033(" + model.sets[0] + "\033)" + model.sets[1] +
                             (model.active ? "\016" : "\017") + (model.cursorShown ? "\033[?25h" : "\033[?25l");
                break;
            case Kind::reset:
                model = start;
                out.oracle = std::string("\033c") + oracleStart;
                break;
        }
        rendered.push_back(std::move(out));
    }
    return rendered;
}
