// UTF-8 to code points, one byte at a time across calls; bytes of no valid sequence come out as Latin-1.
#pragma once

class Utf8Decoder {
public:
    // Takes one byte; writes the code points it completes into out and returns their count (0 to 4).
    int feed(unsigned char byte, char32_t out[4]);
    // Ends a sequence left open (a control or an escape came): its bytes come out as Latin-1 code points.
    int flush(char32_t out[4]);
    void reset() { pendingCount = 0; }
    // A sequence is open; with none, a byte below 0x80 is its own code point and may skip feed.
    bool pending() const { return pendingCount != 0; }

private:
    int start(unsigned char byte, char32_t out[4]);

    unsigned char pendingBytes[3] = {};
    int pendingCount = 0;
    int neededCount = 0;               // bytes the open sequence has in all
    unsigned char nextLowest = 0x80;   // the range the next continuation byte must fall in
    unsigned char nextHighest = 0xBF;
};
