#!/usr/bin/env python3
"""Turns Unicode's character data into zarnak's table of how many cells a character takes.

Run by hand when the table has to be remade; the generated file is committed, and scripts/check-generated
remakes it and fails on a difference:
    tools/make_width_table.py > src/terminal/generated/char_width.cpp
Needs Debian's unicode-data (/usr/share/unicode).
The programs that write to zarnak lay their screens out with the C library's wcwidth, so the table gives
every code point the width Debian 12's glibc (2.36, C.UTF-8) gives it wherever that is a width (0, 1 or 2);
tests/terminal/char_width_test.cpp compares the two for every code point. Each rule and where it comes from:
- Two cells: East Asian Wide and Fullwidth characters (EastAsianWidth.txt), with the unassigned code points
  that its header says default to Wide; glibc's rule too.
- Two cells also for U+3248..U+324F (circled numbers on black squares) and U+4DC0..U+4DFF (the Yijing
  hexagram symbols), which EastAsianWidth.txt calls Ambiguous and Neutral: glibc's own choice, taken as is.
- No cell: the nonspacing and enclosing marks and the format characters (general categories Mn, Me, Cf:
  combining marks, zero-width spaces and joiners, variation selectors, the byte-order mark), and the Hangul
  medial vowels and final consonants (HangulSyllableType.txt V and T), which join the syllable before them;
  glibc's rule. Two kinds of format character keep their cell, as in glibc: the soft hyphen, which Latin-1
  text shows, and the prepended concatenation marks (PropList.txt: the Arabic number sign and its kin), which
  are drawn.
- No cell for U+0000, as glibc has it.
- One cell: everything else. Where glibc has no width (-1: the other control codes, U+2028 and U+2029, and
  the code points its Unicode 14 data leaves unassigned) the rules above hold, with the Unicode version of
  Debian's unicode-data: what control codes do is the emulation's business, and characters newer than glibc's
  data take the width their Unicode version gives them.
"""

import re
import sys

UNICODE_DIR = "/usr/share/unicode"
ZERO_WIDTH_CATEGORIES = {"Mn", "Me", "Cf"}
ZERO_WIDTH_HANGUL_TYPES = {"V", "T"}
SOFT_HYPHEN = 0x00AD
DRAWN_FORMAT_PROPERTY = "Prepended_Concatenation_Mark"
CODE_POINTS = 0x110000
# Two cells in glibc though EastAsianWidth.txt says Ambiguous and Neutral.
GLIBC_WIDE_RANGES = [(0x3248, 0x324F), (0x4DC0, 0x4DFF)]
NUL = 0x0000


def data_lines(name):
    """(fields, ...) of a UCD file, comments and blank lines left out, and the version its first line names."""
    with open(f"{UNICODE_DIR}/{name}", encoding="utf-8") as file:
        text = file.read()
    version = re.match(r"# \S+-(\d+\.\d+\.\d+)\.txt", text)
    lines = []
    for line in text.splitlines():
        content = line.split("#", 1)[0].strip()
        if content:
            lines.append([field.strip() for field in content.split(";")])
    return lines, version.group(1) if version else None, text


def code_range(field):
    first, _, last = field.partition("..")
    return int(first, 16), int(last or first, 16)


def wide_code_points():
    lines, version, text = data_lines("EastAsianWidth.txt")
    wide = bytearray(CODE_POINTS)
    # The header names the unassigned code points that default to Wide, one range a line.
    header = text.split("@missing", 1)[0]
    defaults = re.findall(r"^#\s+[^:\n]+:\s+U\+([0-9A-F]+)\.\.U\+([0-9A-F]+)\s*$", header, re.MULTILINE)
    if not defaults:
        sys.exit("EastAsianWidth.txt names no ranges defaulting to Wide: has its header changed?")
    for first, last in defaults:
        wide[int(first, 16) : int(last, 16) + 1] = b"\1" * (int(last, 16) - int(first, 16) + 1)
    for field, value in lines:
        first, last = code_range(field)
        wide[first : last + 1] = (b"\1" if value in ("W", "F") else b"\0") * (last - first + 1)
    for first, last in GLIBC_WIDE_RANGES:
        wide[first : last + 1] = b"\1" * (last - first + 1)
    return wide, version


def zero_width_code_points():
    zero = bytearray(CODE_POINTS)
    unicode_data, _, _ = data_lines("UnicodeData.txt")
    for fields in unicode_data:
        # Ranges (<..., First> and <..., Last>) are all letters or private use, none of them zero-width.
        if fields[2] in ZERO_WIDTH_CATEGORIES:
            zero[int(fields[0], 16)] = 1
    hangul, version, _ = data_lines("HangulSyllableType.txt")
    for field, syllable_type in hangul:
        if syllable_type in ZERO_WIDTH_HANGUL_TYPES:
            first, last = code_range(field)
            zero[first : last + 1] = b"\1" * (last - first + 1)
    zero[SOFT_HYPHEN] = 0
    zero[NUL] = 1
    properties, properties_version, _ = data_lines("PropList.txt")
    for field, name in properties:
        if name == DRAWN_FORMAT_PROPERTY:
            first, last = code_range(field)
            zero[first : last + 1] = b"\0" * (last - first + 1)
    return zero, version if version == properties_version else None


def width_ranges(wide, zero):
    """[(first, last, width)] for the runs of code points whose width is not 1."""
    ranges = []
    for code in range(CODE_POINTS):
        width = 0 if zero[code] else 2 if wide[code] else 1
        if width == 1:
            continue
        if ranges and ranges[-1][1] == code - 1 and ranges[-1][2] == width:
            ranges[-1][1] = code
        else:
            ranges.append([code, code, width])
    return ranges


def table_source(ranges, version):
    lines = [
        f"// Generated by tools/make_width_table.py from Unicode {version}'s EastAsianWidth.txt, UnicodeData.txt, "
        "HangulSyllableType.txt and PropList.txt (Debian's unicode-data).",
        "// Do not edit: tools/make_width_table.py > src/terminal/generated/char_width.cpp remakes it.",
        '#include "terminal/char_width.h"',
        "",
        "#include <algorithm>",
        "#include <iterator>",
        "",
        "namespace {",
        "",
        "struct WidthRange {",
        "    char32_t first, last;",
        "    unsigned char width;",
        "};",
        "",
        "// The runs of code points that take no cell or two; every other code point takes one.",
        "constexpr WidthRange ranges[] = {",
    ]
    for first, last, width in ranges:
        lines.append(f"    {{0x{first:05X}, 0x{last:05X}, {width}}},")
    lines += [
        "};",
        "",
        "}  // namespace",
        "",
        "int charCellWidth(char32_t codePoint) {",
        "    if (codePoint < ranges[0].first) return 1;",
        "    const auto startsAfter = [](char32_t code, const WidthRange& range) { return code < range.first; };",
        "    const WidthRange* after = std::upper_bound(std::begin(ranges), std::end(ranges), codePoint, startsAfter);",
        "    const WidthRange& range = after[-1];",
        "    return codePoint <= range.last ? range.width : 1;",
        "}",
    ]
    return "\n".join(lines) + "\n"


def main():
    wide, width_version = wide_code_points()
    zero, hangul_version = zero_width_code_points()
    if width_version != hangul_version:
        sys.exit(f"EastAsianWidth.txt is {width_version}, HangulSyllableType.txt or PropList.txt another")
    sys.stdout.write(table_source(width_ranges(wide, zero), width_version))


if __name__ == "__main__":
    main()
