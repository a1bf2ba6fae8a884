// Code points to UTF-8.
#pragma once

#include <cstdint>

// The UTF-8 of code into out, returning its length (1 to 4); what is no code point (a surrogate, beyond
// U+10FFFF) becomes U+FFFD.
int encodeUtf8(std::uint32_t code, char out[4]);
