// UTF-8 decoding that resumes across calls and shows every byte of an ill-formed sequence as Latin-1.
#include "terminal/utf8_decoder.h"

// Opens a sequence at a lead byte, or gives the byte itself. The second byte's range follows the table of
// well-formed sequences, so overlong forms, surrogates and code points above U+10FFFF fail there.
int Utf8Decoder::start(unsigned char byte, char32_t out[4]) {
    nextLowest = 0x80;
    nextHighest = 0xBF;
    if (byte >= 0xC2 && byte <= 0xDF) {
        neededCount = 2;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        neededCount = 3;
        if (byte == 0xE0) nextLowest = 0xA0;
        if (byte == 0xED) nextHighest = 0x9F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        neededCount = 4;
        if (byte == 0xF0) nextLowest = 0x90;
        if (byte == 0xF4) nextHighest = 0x8F;
    } else {
        // ASCII, a stray continuation byte, or a lead byte no well-formed sequence has
        out[0] = byte;
        return 1;
    }
    pendingBytes[0] = byte;
    pendingCount = 1;
    return 0;
}

int Utf8Decoder::feed(unsigned char byte, char32_t out[4]) {
    if (pendingCount == 0) return start(byte, out);
    if (byte < nextLowest || byte > nextHighest) {
        const int flushed = flush(out);
        return flushed + start(byte, out + flushed);
    }
    nextLowest = 0x80;
    nextHighest = 0xBF;
    if (pendingCount + 1 < neededCount) {
        pendingBytes[pendingCount++] = byte;
        return 0;
    }
    static const char32_t leadMasks[] = {0, 0, 0x1F, 0x0F, 0x07};
    char32_t codePoint = pendingBytes[0] & leadMasks[neededCount];
    for (int index = 1; index < pendingCount; ++index)
        codePoint = codePoint << 6 | (pendingBytes[index] & 0x3F);
    out[0] = codePoint << 6 | (byte & 0x3F);
    pendingCount = 0;
    return 1;
}

int Utf8Decoder::flush(char32_t out[4]) {
    const int count = pendingCount;
    for (int index = 0; index < count; ++index) out[index] = pendingBytes[index];
    pendingCount = 0;
    return count;
}
