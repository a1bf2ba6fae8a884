// A cell fits glyph g when its pixels take exactly two colours laid out as g's bitmap, or one for a blank.
#include "screen_text.h"

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <unordered_map>

#include "display/fonts.h"

namespace {

// Lower ranks win when two glyphs share a bitmap: printable ASCII first, then Latin-1, then the rest.
int glyphRank(int glyph) {
    // The space, glyph 32, has rank 0, so a glyph of another rank with the same bitmap is read as
    // a space.
    if (glyph >= 32 && glyph <= 126) return 0;
    if (glyph >= 161) return 1;
    if (glyph < 32) return 2;
    return 3;
}

// Bitmaps of a font as 64-bit masks (bit y * width + x), whole and without the bottom pixel row, as drawn
// and drawn bold (each set pixel also sets its right neighbour inside the cell).
class GlyphTable {
public:
    // A cell must have fewer than 64 pixels, or the shifts that build its masks overflow: 6x10
    // takes 60 bits and 4x6 takes 24.
    GlyphTable(const CellGeometry& geometry) : width(geometry.cellWidth), height(geometry.cellHeight) {
        std::vector<int> order(256);
        for (int glyph = 0; glyph < 256; ++glyph) order[static_cast<size_t>(glyph)] = glyph;
        // Order matters because emplace keeps the first glyph stored for a mask. The stable sort
        // leaves glyphs of equal rank in number order, so the lower number wins there.
        std::stable_sort(order.begin(), order.end(), [](int a, int b) { return glyphRank(a) < glyphRank(b); });
        for (int bold = 0; bold < 2; ++bold)
            for (int glyph : order) {
                uint64_t mask = 0;
                for (int y = 0; y < height; ++y) {
                    // The font holds one byte per pixel row, glyph after glyph, with the leftmost
                    // pixel in bit 7.
                    unsigned bits = geometry.font[glyph * height + y];
                    // Bits pushed past the cell's right edge are dropped, since the loop below
                    // reads only width of them.
                    if (bold) bits |= bits >> 1;
                    for (int x = 0; x < width; ++x)
                        if (bits >> (7 - x) & 1) mask |= uint64_t{1} << (y * width + x);
                }
                tables[bold][0].emplace(mask, glyph);
                tables[bold][1].emplace(mask & topRowsMask(), glyph);
            }
    }

    // The bottom row holds the highest bits, so a 6x10 cell keeps its low 54 bits here.
    uint64_t topRowsMask() const { return (uint64_t{1} << ((height - 1) * width)) - 1; }
    uint64_t cellMask(bool bottomRowLeftOut) const {
        return bottomRowLeftOut ? topRowsMask() : (uint64_t{1} << (height * width)) - 1;
    }
    std::optional<int> find(uint64_t mask, bool bottomRowLeftOut, bool bold = false) const {
        const auto& table = tables[bold][bottomRowLeftOut];
        auto found = table.find(mask);
        if (found == table.end()) return std::nullopt;
        return found->second;
    }

private:
    int width;
    int height;
    std::unordered_map<uint64_t, int> tables[2][2];  // [bold][bottom row left out]
};

// Tables are built once per font and kept for the whole run, so the reference stays valid. The key
// is the font pointer alone: one font must always come with the same cell size.
const GlyphTable& tableFor(const CellGeometry& geometry) {
    static std::map<const unsigned char*, std::unique_ptr<GlyphTable>> tables;
    auto& table = tables[geometry.font];
    if (!table) table = std::make_unique<GlyphTable>(geometry);
    return *table;
}

// Works out colours first, then looks the two-colour pattern up in the font's table. The cell must
// lie wholly inside the image, which the ScreenText constructor ensures by limiting its rows and
// columns.
Cell matchCell(const Image& image, const CellGeometry& geometry, int row, int column, uint16_t cursorColour) {
    const GlyphTable& table = tableFor(geometry);
    int x0 = column * geometry.cellWidth;
    int y0 = row * geometry.cellHeight;
    auto pixel = [&](int x, int y) { return image.at(x0 + x, y0 + y); };

    Cell cell;
    int height = geometry.cellHeight;
    bool barRow = true;
    bool barEverywhere = true;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < geometry.cellWidth; ++x) {
            bool isBar = pixel(x, y) == cursorColour;
            if (y == height - 1) barRow = barRow && isBar;
            barEverywhere = barEverywhere && isBar;
        }
    // A cell filled entirely with the cursor's colour counts as a blank of that background, not as
    // a bar.
    cell.cursorBar = barRow && !barEverywhere;
    // From here on the bar's row is left out; its colour would otherwise count as the cell's own
    // and spoil the match.
    if (cell.cursorBar) --height;

    std::map<uint16_t, int> counts;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < geometry.cellWidth; ++x) ++counts[pixel(x, y)];
    std::vector<std::pair<int, uint16_t>> byCount;
    for (const auto& [colour, count] : counts) byCount.emplace_back(count, colour);
    // Descending by count, so the commonest colour comes first and is taken as the background. On
    // equal counts the higher colour value comes first.
    std::sort(byCount.rbegin(), byCount.rend());
    cell.back = byCount[0].second;
    cell.fore = byCount.size() > 1 ? byCount[1].second : cell.back;
    if (byCount.size() == 1) {
        cell.glyph = 32;
        return cell;
    }
    if (byCount.size() > 2) return cell; // no glyph has three colours

    uint64_t foreMask = 0; // the less common colour taken as the glyph's strokes
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < geometry.cellWidth; ++x)
            if (pixel(x, y) == cell.fore) foreMask |= uint64_t{1} << (y * geometry.cellWidth + x);
    // A glyph whose strokes cover more than half the cell has its colours guessed the wrong way
    // round, so the complement is looked up too. The mask clears the bits outside the cell.
    uint64_t backMask = ~foreMask & table.cellMask(cell.cursorBar);
    std::optional<int> asDrawn = table.find(foreMask, cell.cursorBar);
    std::optional<int> inverted = table.find(backMask, cell.cursorBar);
    // Bold is tried only when no plain bitmap fits either way round, so a pattern that is both is
    // reported as plain.
    if (!asDrawn && !inverted) {
        asDrawn = table.find(foreMask, cell.cursorBar, true);
        inverted = table.find(backMask, cell.cursorBar, true);
        cell.bold = asDrawn || inverted;
    }
    // When both readings fit, the better rank wins: glyph 65 inverted (rank 0) beats glyph 200 as
    // drawn (rank 1). Equal ranks keep the colours as guessed.
    if (inverted && (!asDrawn || glyphRank(*inverted) < glyphRank(*asDrawn))) {
        std::swap(cell.fore, cell.back);
        cell.glyph = *inverted;
    } else if (asDrawn) {
        cell.glyph = *asDrawn;
    }
    return cell;
}

std::string hex(uint16_t colour) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text = "0x";
    // Takes four bits at a time from the top: 0xF81F gives F, 8, 1, F.
    for (int shift = 12; shift >= 0; shift -= 4) text += digits[colour >> shift & 0xF];
    return text;
}

} // namespace

CellGeometry geometry6x10(int rows) { return {6, 10, 53, rows, font6x10}; }
CellGeometry geometry4x6(int rows) { return {4, 6, 80, rows, font4x6}; }
CellGeometry keyCellGeometry() { return geometry6x10(24); }

char Cell::character() const {
    // An unmatched cell reads as '?', just like a real question mark; glyphs outside printable
    // ASCII all read as '.'.
    if (glyph < 0) return '?';
    if (glyph >= 32 && glyph <= 126) return static_cast<char>(glyph);
    return '.';
}

ScreenText::ScreenText(const Image& image, const CellGeometry& geometry, uint16_t cursorColour)
    : rows(std::min(geometry.rows, image.height / geometry.cellHeight)),
      columns(std::min(geometry.columns, image.width / geometry.cellWidth)) {
    // Stored row by row, the order that cell() relies on for its index.
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < columns; ++k) cells.push_back(matchCell(image, geometry, r, k, cursorColour));
}

const Cell& ScreenText::cell(int row, int column) const {
    static const Cell outside;
    // Positions off the screen give a default cell, so a caller may ask for the row below the last
    // one.
    if (row < 0 || row >= rows || column < 0 || column >= columns) return outside;
    return cells[static_cast<size_t>(row * columns + column)];
}

std::string ScreenText::row(int r) const {
    std::string text;
    for (int k = 0; k < columns; ++k) text += cell(r, k).character();
    // Trailing blanks go, so "echo " reads as "echo". On an all-blank row npos + 1 wraps to 0 and
    // the text becomes empty.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The whole trimmed row must equal the text; the topmost such row is returned.
std::optional<int> ScreenText::rowShowing(const std::string& text) const {
    for (int r = 0; r < rows; ++r)
        if (row(r) == text) return r;
    return std::nullopt;
}

std::string ScreenText::dump() const {
    std::ostringstream out;
    out << "screen " << columns << "x" << rows << ":\n    +" << std::string(static_cast<size_t>(columns), '-')
        << "+\n";
    for (int r = 0; r < rows; ++r) {
        std::string text;
        // Trailing blanks stay here, to keep the frame's right edge straight.
        for (int k = 0; k < columns; ++k) text += cell(r, k).character();
        out << (r < 10 ? "  " : " ") << r << " |" << text << "|\n";
    }
    out << "    +" << std::string(static_cast<size_t>(columns), '-') << "+\n";

    // The usual colours are the most common ones; runs of cells in other colours are listed.
    std::map<std::pair<uint16_t, uint16_t>, int> pairs;
    std::map<uint16_t, int> backs;
    for (const Cell& c : cells) {
        ++backs[c.back];
        // Blank cells show no strokes, so they count only towards the backgrounds.
        if (!c.blank()) ++pairs[{c.fore, c.back}];
    }
    // Must not be called with an empty map, as it dereferences the maximum; both uses below check
    // first.
    auto commonest = [](const auto& counts) {
        return std::max_element(counts.begin(), counts.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    };
    uint16_t usualBack = backs.empty() ? 0 : commonest(backs);
    std::pair<uint16_t, uint16_t> usual =
        pairs.empty() ? std::make_pair(uint16_t{0xFFFF}, usualBack) : commonest(pairs);
    out << "text " << hex(usual.first) << " on " << hex(usual.second) << ", blank cells " << hex(usualBack)
        << ", except:\n";
    int listed = 0;
    for (int r = 0; r < rows && listed < 40; ++r) {
        for (int k = 0; k < columns && listed < 40;) {
            const Cell& first = cell(r, k);
            auto unusual = [&](const Cell& c) {
                if (c.glyph < 0 || c.cursorBar || c.bold) return true;
                return c.blank() ? c.back != usualBack : std::make_pair(c.fore, c.back) != usual;
            };
            // Compares everything that unusual() looks at, so testing the first cell of a run
            // decides for the whole run.
            auto same = [&](const Cell& c) {
                return c.fore == first.fore && c.back == first.back && c.cursorBar == first.cursorBar &&
                       c.bold == first.bold &&
                       (c.glyph < 0) == (first.glyph < 0) && c.blank() == first.blank();
            };
            int end = k + 1;
            while (end < columns && same(cell(r, end))) ++end;
            if (unusual(first)) {
                out << "  row " << r << " columns " << k << "-" << end - 1 << ": ";
                if (first.glyph < 0) out << "no glyph fits (colours " << hex(first.back) << ", " << hex(first.fore)
                                         << ", ...)";
                else if (first.blank()) out << "blank " << hex(first.back);
                else out << hex(first.fore) << " on " << hex(first.back);
                if (first.bold) out << ", bold";
                if (first.cursorBar) out << ", cursor bar";
                out << "\n";
                // At most 40 runs are listed, which bounds the dump of a badly mismatched screen.
                ++listed;
            }
            // end is at least k + 1, so the loop always advances.
            k = end;
        }
    }
    return out.str();
}
