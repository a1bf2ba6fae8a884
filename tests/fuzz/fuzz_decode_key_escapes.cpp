// Fuzzes decodeKeyEscapes with any text a configuration value can hold.
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "vkeyboard/key_escapes.h"
#include "vkeyboard/layout_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string decoded = decodeKeyEscapes(text);
    // Every escape takes at least two bytes for its one, and an over-long one gives a single space.
    if (decoded.size() > text.size() && decoded != " ") {
        fprintf(stderr, "decoded %zu bytes from %zu\n", decoded.size(), text.size());
        abort();
    }
    // The value ends at its first 0 byte.
    if (decoded.find('\0') != std::string::npos) {
        fprintf(stderr, "decoded value holds a 0 byte\n");
        abort();
    }
    return 0;
}
