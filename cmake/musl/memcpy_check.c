/* Checks memcpy.c against a byte-by-byte copy for every alignment of source and target and every length up to
   a few hundred bytes, and that nothing beside the target changes; run under qemu when the root is built. */
#include <stdio.h>
#include <string.h>

int main(void) {
    enum { span = 300, guard = 16 };
    static unsigned char source[span + 2 * guard], target[span + 2 * guard], expected[span + 2 * guard];
    for (size_t i = 0; i < sizeof source; ++i) source[i] = (unsigned char)(i * 131 + 7);
    for (int from = 0; from < 8; ++from)
        for (int to = 0; to < 8; ++to)
            for (size_t n = 0; n <= span - 8; ++n) {
                for (size_t i = 0; i < sizeof target; ++i) target[i] = expected[i] = (unsigned char)~i;
                for (size_t i = 0; i < n; ++i) expected[guard + to + i] = source[guard + from + i];
                void* returned = memcpy(target + guard + to, source + guard + from, n);
                if (returned != target + guard + to || memcmp(target, expected, sizeof target) != 0) {
                    printf("memcpy: wrong copy of %zu bytes from offset %d to offset %d\n", n, from, to);
                    return 1;
                }
            }
    puts("memcpy: every copy right");
    return 0;
}
