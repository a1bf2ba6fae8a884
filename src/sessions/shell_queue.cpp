// The queue drains from an offset and moves its rest to the front only once the written part is the
// larger, so a long backlog is not moved at every write; emptied, it gives its memory back.
#include "sessions/shell_queue.h"

#include <algorithm>

namespace {

constexpr std::size_t compactFrom = 4096;  // written bytes kept before the rest moves to the front

}  // namespace

void ShellQueue::type(const std::string& bytes) { bytes_ += bytes; }

void ShellQueue::type(char byte) { bytes_ += byte; }

void ShellQueue::insertTyped(std::size_t at, char byte) {
    const std::size_t position = front_ + std::min(at, size());
    bytes_.insert(position, 1, byte);
    for (Span& span : replies_) {
        if (span.from >= position) ++span.from;
        if (span.to > position) ++span.to;
    }
}

bool ShellQueue::reply(const std::string& bytes) {
    if (bytes.empty()) return true;
    if (replyBytes_ + bytes.size() > replyCap) return false;
    replies_.push_back(Span{bytes_.size(), bytes_.size() + bytes.size()});
    bytes_ += bytes;
    replyBytes_ += bytes.size();
    return true;
}

void ShellQueue::consume(std::size_t count) {
    front_ += std::min(count, size());
    while (!replies_.empty() && replies_.front().from < front_) {
        Span& first = replies_.front();
        const std::size_t gone = std::min(first.to, front_) - first.from;
        replyBytes_ -= gone;
        first.from += gone;
        if (first.from == first.to) replies_.pop_front();
    }
    if (front_ == bytes_.size()) {
        clear();
        return;
    }
    if (front_ < compactFrom || front_ < size()) return;
    bytes_.erase(0, front_);
    for (Span& span : replies_) {
        span.from -= front_;
        span.to -= front_;
    }
    front_ = 0;
}

void ShellQueue::clear() {
    std::string().swap(bytes_);
    front_ = 0;
    std::deque<Span>().swap(replies_);
    replyBytes_ = 0;
}
