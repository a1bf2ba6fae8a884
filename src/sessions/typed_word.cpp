// The word being typed, from the bytes sent to the shell.
#include "sessions/typed_word.h"

namespace {

bool isContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

void TypedWord::take(const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        if (byte == 0x7F || byte == 0x08) {
            // A whole character goes, however many bytes it took.
            while (!text_.empty() && isContinuationByte(static_cast<unsigned char>(text_.back()))) text_.pop_back();
            if (!text_.empty()) text_.pop_back();
        } else if (byte == 0x1B) {
            // The rest is the sequence's own: nothing of it is typed text.
            text_.clear();
            return;
        } else if (byte <= 0x20) {
            text_.clear();
        } else {
            text_.push_back(static_cast<char>(byte));
        }
    }
}
