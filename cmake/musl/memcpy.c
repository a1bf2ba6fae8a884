/* memcpy for the static build, in place of musl's. Drawing a glyph row copies 12 or 16 bytes from a row table
   of 16-bit pixels into the layer, ten times a character, and ARMv5 has no unaligned loads, so the compiler
   calls memcpy for each: musl's ARM memcpy spends about fifty instructions on such a copy, this one about
   twenty, with the alignment both buffers share (word, else halfword) tested first and one jump into a run
   of copies for what is left after the long strides. Built with -fno-builtin
   and without loop distribution, so its loops do not turn back into calls of memcpy. */
#include <stddef.h>
#include <stdint.h>

typedef uint16_t __attribute__((__may_alias__)) Half;
typedef uint32_t __attribute__((__may_alias__)) Word;
#define FALL_THROUGH __attribute__((fallthrough))
#define INLINE static inline __attribute__((always_inline))

// Both word-aligned, under 32 bytes: one jump into a run of up to seven word copies, then the tail.
INLINE void shortWords(unsigned char* d, const unsigned char* s, size_t n) {
    const Word* from = (const Word*)s;
    Word* to = (Word*)d;
    switch (n >> 2) {
    case 7: to[6] = from[6]; FALL_THROUGH;
    case 6: to[5] = from[5]; FALL_THROUGH;
    case 5: to[4] = from[4]; FALL_THROUGH;
    case 4: to[3] = from[3]; FALL_THROUGH;
    case 3: to[2] = from[2]; FALL_THROUGH;
    case 2: to[1] = from[1]; FALL_THROUGH;
    case 1: to[0] = from[0]; FALL_THROUGH;
    default: break;
    }
    if (n & 3) {
        d += n & ~(size_t)3, s += n & ~(size_t)3;
        if (n & 2) *(Half*)d = *(const Half*)s, d += 2, s += 2;
        if (n & 1) *d = *s;
    }
}

// Both halfword-aligned, under 16 bytes: the same with halfwords.
INLINE void shortHalves(unsigned char* d, const unsigned char* s, size_t n) {
    const Half* from = (const Half*)s;
    Half* to = (Half*)d;
    switch (n >> 1) {
    case 7: to[6] = from[6]; FALL_THROUGH;
    case 6: to[5] = from[5]; FALL_THROUGH;
    case 5: to[4] = from[4]; FALL_THROUGH;
    case 4: to[3] = from[3]; FALL_THROUGH;
    case 3: to[2] = from[2]; FALL_THROUGH;
    case 2: to[1] = from[1]; FALL_THROUGH;
    case 1: to[0] = from[0]; FALL_THROUGH;
    default: break;
    }
    if (n & 1) d[n - 1] = s[n - 1];
}

// Longer copies stride on out of line, so the short ones save no registers: 32 bytes a load and a store of
// eight registers (the compiler makes them only of four), so a row of the screen, 640 bytes, takes about
// eighty instructions where word by word it took four hundred.
static __attribute__((noinline)) void copyWords(unsigned char* d, const unsigned char* s, size_t n) {
    for (; n >= 32; n -= 32)
        __asm__ volatile("ldmia %1!, {r3-r10}\n\tstmia %0!, {r3-r10}"
                         : "+r"(d), "+r"(s)
                         :
                         : "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10", "memory");
    shortWords(d, s, n);
}

static __attribute__((noinline)) void copyHalves(unsigned char* d, const unsigned char* s, size_t n) {
    for (; n >= 16; d += 16, s += 16, n -= 16) {
        const Half* from = (const Half*)s;
        Half* to = (Half*)d;
        const Half a = from[0], b = from[1], c = from[2], e = from[3];
        const Half f = from[4], g = from[5], h = from[6], k = from[7];
        to[0] = a, to[1] = b, to[2] = c, to[3] = e, to[4] = f, to[5] = g, to[6] = h, to[7] = k;
    }
    shortHalves(d, s, n);
}

void* memcpy(void* restrict to, const void* restrict from, size_t n) {
    unsigned char* d = to;
    const unsigned char* s = from;
    const uintptr_t both = (uintptr_t)d | (uintptr_t)s, apart = (uintptr_t)d ^ (uintptr_t)s;
    if (!(both & 3)) {
        if (n < 32) shortWords(d, s, n);
        else copyWords(d, s, n);
    } else if (!(both & 1) && (apart & 3)) {
        if (n < 16) shortHalves(d, s, n);
        else copyHalves(d, s, n);
    } else if (!(apart & 1)) {
        // Alike but not yet aligned: up to three bytes first.
        const size_t head = (4 - ((uintptr_t)d & 3)) & 3;
        size_t i = 0;
        for (; i < head && i < n; ++i) d[i] = s[i];
        if (apart & 3) copyHalves(d + i, s + i, n - i);
        else copyWords(d + i, s + i, n - i);
    } else {
        for (size_t i = 0; i < n; ++i) d[i] = s[i];
    }
    return to;
}
