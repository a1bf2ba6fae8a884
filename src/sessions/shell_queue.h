// The bytes waiting for a shell: what the user typed, never dropped, and the terminal's replies, capped.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

class ShellQueue {
public:
    // Replies waiting at most: a program that asks without reading its answers (a flood of ESC [ 6 n)
    // must not grow the queue, nor hold typed keys behind a backlog. The Linux console drops what does
    // not fit in the terminal's input buffer the same way.
    static constexpr std::size_t replyCap = 4096;

    // Typed bytes, any value: always queued.
    void type(const std::string& bytes);
    void type(char byte);
    // One byte put among the typed ones, at waiting byte number at (an Alt's ESC before the key's bytes).
    void insertTyped(std::size_t at, char byte);
    // One whole reply; dropped whole, never cut, when the replies waiting would pass replyCap. False then.
    bool reply(const std::string& bytes);

    // The waiting bytes, oldest first.
    const char* data() const { return bytes_.data() + front_; }
    std::size_t size() const { return bytes_.size() - front_; }
    bool empty() const { return size() == 0; }
    std::string text() const { return std::string(data(), size()); }
    std::size_t repliesWaiting() const { return replyBytes_; }
    // Memory the queue holds, whatever is waiting.
    std::size_t capacity() const { return bytes_.capacity(); }

    // The first count waiting bytes went to the shell.
    void consume(std::size_t count);
    void clear();

private:
    struct Span {
        std::size_t from;  // in bytes_
        std::size_t to;
    };

    std::string bytes_;        // written from front_; what lies before it is gone
    std::size_t front_ = 0;
    std::deque<Span> replies_; // where the waiting replies lie, in order
    std::size_t replyBytes_ = 0;
};
