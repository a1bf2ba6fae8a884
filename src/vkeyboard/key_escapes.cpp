// The "#NNN#" escapes of key values: a byte by its decimal number, "##" for "#".
#include "vkeyboard/key_escapes.h"

#include <cstdlib>

namespace {
constexpr std::size_t longestEscape = 3;
}  // namespace

std::string decodeKeyEscapes(const std::string& text) {
    std::string decoded;
    std::string collected;
    bool inEscape = false;
    for (char ch : text) {
        if (ch == '#') {
            if (!inEscape) {
                inEscape = true;
                collected.clear();
                continue;
            }
            decoded += collected.empty() ? '#' : static_cast<char>(atoi(collected.c_str()) & 0xFF);
            inEscape = false;
        } else if (!inEscape) {
            decoded += ch;
        } else {
            if (collected.size() == longestEscape) return " ";  // an over-long escape spoils the value
            collected += ch;
        }
    }
    // An unfinished escape is dropped; a byte 0 ends the value.
    return decoded.substr(0, decoded.find('\0'));
}
