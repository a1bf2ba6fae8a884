// The bytes waiting for a shell: typed bytes always kept and in order, the terminal's replies capped and
// dropped whole, the queue drained from its front without moving its backlog, its memory given back.
#include "sessions/shell_queue.h"

#include <gtest/gtest.h>

#include <string>

#include "sessions/session.h"
#include "sessions/shell_output.h"
#include "support/test_env.h"

namespace {

const std::string positionRequest = "\033[6n";

// A session with a screen of its own and no shell: nothing it queues is ever read.
Session sessionWithoutReader(bool console) {
    Config config = testConfig();
    config.consoleEmulation = console;
    Session session;
    makeScreenOf(session, config, Geometry{53, 20});
    return session;
}

void feed(Session& session, const std::string& bytes) { interpretShellOutput(session, bytes.data(), bytes.size()); }

// The queue's bytes with every reply of the console (ESC, then up to its final letter) taken out, and
// whether each of them was whole.
std::string typedPart(const std::string& queued, bool& repliesWhole) {
    std::string typed;
    repliesWhole = true;
    for (std::size_t at = 0; at < queued.size();) {
        if (queued[at] != '\033') {
            typed += queued[at++];
            continue;
        }
        const std::size_t end = queued.find_first_of("Rnc", at + 1);
        if (end == std::string::npos) {
            repliesWhole = false;
            break;
        }
        at = end + 1;
    }
    return typed;
}

TEST(ShellQueue, aFloodOfRequestsStaysWithinTheCapAndEveryTypedByteArrivesInOrder) {
    Session session = sessionWithoutReader(true);
    std::string typed;
    // Requests by the thousand in chunks as the pty hands them over, a key typed after every chunk.
    std::string chunk;
    while (chunk.size() + positionRequest.size() <= 512) chunk += positionRequest;
    for (int k = 0; k < 2000; ++k) {
        feed(session, chunk);
        const char key = static_cast<char>('a' + k % 26);
        session.queue.type(key);
        typed += key;
        ASSERT_LE(session.queue.repliesWaiting(), ShellQueue::replyCap);
    }
    EXPECT_GT(session.queue.repliesWaiting(), ShellQueue::replyCap - 16) << "the cap, not fewer replies";
    EXPECT_LE(session.queue.size(), ShellQueue::replyCap + typed.size());
    bool whole = false;
    EXPECT_EQ(typedPart(session.queue.text(), whole), typed);
    EXPECT_TRUE(whole) << "a reply was cut";
}

TEST(ShellQueue, repliesComeBackOnceTheShellReadsTheOnesWaiting) {
    Session session = sessionWithoutReader(true);
    for (int k = 0; k < 2000; ++k) feed(session, positionRequest);
    const std::size_t waiting = session.queue.size();
    ASSERT_LE(waiting, ShellQueue::replyCap);
    session.queue.consume(waiting);
    feed(session, positionRequest);
    EXPECT_EQ(session.queue.text(), "\033[1;1R");
}

// With the basic interpreter, which answers nothing, the queue holds exactly what was typed.
TEST(ShellQueue, theBasicInterpreterQueuesNothingOfItsOwn) {
    Session session = sessionWithoutReader(false);
    for (int k = 0; k < 100; ++k) {
        feed(session, positionRequest + "\033[c\033[5n");
        session.queue.type("x");
    }
    EXPECT_EQ(session.queue.text(), std::string(100, 'x'));
    EXPECT_EQ(session.queue.repliesWaiting(), 0u);
}

TEST(ShellQueue, typedBytesAreNeverDropped) {
    ShellQueue queue;
    const std::string paste(64 * 1024, 'p');
    queue.type(paste);
    EXPECT_TRUE(queue.reply("\033[1;1R"));
    queue.type('q');
    EXPECT_EQ(queue.text(), paste + "\033[1;1Rq");
}

TEST(ShellQueue, aReplyThatWouldPassTheCapIsDroppedWholeAndLaterOnesFitAgain) {
    ShellQueue queue;
    const std::string reply = "\033[20;53R";
    std::size_t kept = 0;
    while (queue.reply(reply)) kept += reply.size();
    EXPECT_LE(kept, ShellQueue::replyCap);
    EXPECT_GT(kept + reply.size(), ShellQueue::replyCap);
    EXPECT_EQ(queue.size(), kept);
    // The shell reads part of one reply: what is still waiting of it counts, the rest is gone.
    queue.consume(3);
    EXPECT_EQ(queue.repliesWaiting(), kept - 3);
    EXPECT_FALSE(queue.reply("\033[0n")) << "the room of 3 bytes is too small";
    queue.consume(reply.size() - 3);
    EXPECT_TRUE(queue.reply("\033[0n"));
    EXPECT_EQ(queue.text().substr(queue.size() - 4), "\033[0n");
}

// Each case: what is queued, then what the shell takes in writes of these sizes; what is left after each.
TEST(ShellQueue, drainsFromItsFrontInWritesOfAnySize) {
    const struct {
        const char* name;
        std::size_t length;
        std::size_t write;
    } cases[] = {{"one byte at a time", 100, 1},
                 {"writes smaller than the backlog", 100000, 4095},
                 {"one write of everything", 5000, 5000},
                 {"writes larger than what is left", 10000, 3000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string sent;
        for (std::size_t i = 0; i < c.length; ++i) sent += static_cast<char>('a' + i % 23);
        ShellQueue queue;
        queue.type(sent);
        std::string received;
        while (!queue.empty()) {
            const std::size_t count = std::min(c.write, queue.size());
            received.append(queue.data(), count);
            queue.consume(count);
            ASSERT_EQ(queue.text(), sent.substr(received.size()));
        }
        EXPECT_EQ(received, sent);
        // Emptied, it holds no memory of the backlog.
        EXPECT_EQ(queue.capacity(), std::string().capacity());
    }
}

TEST(ShellQueue, anAltsEscapeGoesBeforeTheKeysBytesAndAfterARepliesWaiting) {
    ShellQueue queue;
    queue.type("ab");
    ASSERT_TRUE(queue.reply("\033[1;1R"));
    const std::size_t before = queue.size();
    queue.type("x");
    queue.insertTyped(before, '\033');
    EXPECT_EQ(queue.text(), "ab\033[1;1R\033x");
    queue.consume(2);
    EXPECT_EQ(queue.repliesWaiting(), 6u);
    queue.consume(6);
    EXPECT_EQ(queue.repliesWaiting(), 0u);
    EXPECT_EQ(queue.text(), "\033x");
}

}  // namespace
