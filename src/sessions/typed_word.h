// The word being typed: what was sent to a shell since the last blank, Return or key that moves the
// shell's cursor. Kept from the bytes typed, never guessed from the screen.
#pragma once

#include <cstddef>
#include <string>

class TypedWord {
public:
    // The bytes one key (or one take of a candidate) sent: characters add to the word, Backspace takes its
    // last character off, a blank, Return, a sequence (arrows, Home, End, an Alt's ESC) or any other control
    // ends it.
    void take(const char* bytes, std::size_t count);
    // Something that moves the shell's cursor or fills its line otherwise (a paste) ends the word.
    void end() { text_.clear(); }
    const std::string& text() const { return text_; }

private:
    std::string text_;  // UTF-8
};
