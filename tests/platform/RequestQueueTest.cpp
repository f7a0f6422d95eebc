/*
 * Runs entries whose work is a function supplied by the test, and checks what the queue promises
 * about waiting, failure and deletion. An entry on the test's stack stays the test's own and is
 * collected with RemoveServiceRequest; one passed through HandOver belongs to the queue, and Drain
 * waits for it. Latches and counters make the order of threads visible without sleeping.
 */
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <latch>
#include <memory>
#include <stdexcept>
#include <thread>

#include <gmock/gmock.h>

#include "platform/data_management/RequestQueue.h"
#include "tests/support/LogCapture.h"

namespace Quor::DataManagement::Services {
namespace {

using testing::HasSubstr;

struct Entry : Requests::RequestEntry {
    explicit Entry(std::function<void()> entryWork) : RequestEntry("TestEntry"), work(std::move(entryWork)) {}
    // The body runs before the members are destroyed, so `onDeleted` can still be called, and may
    // even queue more work.
    ~Entry() override { onDeleted(); }

    bool Execute() override
    {
        work();
        return true;
    }
    void OnFinished() override { ++finishes; }

    std::function<void()> work;
    std::function<void()> onDeleted = [] {};
    // Not atomic, so a test reads it after the queue has reported the entry finished.
    int finishes = 0;
};

void HandOver(RequestQueue& queue, std::function<void()> work, std::function<void()> onDeleted = [] {})
{
    auto entry = std::make_unique<Entry>(std::move(work));
    // Set before queueing, because the entry may run and be deleted as soon as the queue has it.
    entry->onDeleted = std::move(onDeleted);
    entry->SetKeepAlive(false);
    EXPECT_TRUE(queue.QueueServiceRequest(entry.release()));
}

TEST(RequestQueue, RemovalWaitsForTheEntryAndMayBeRepeated)
{
    ThreadedRequestQueue queue;
    std::latch release(1);
    Entry entry([&] { release.wait(); });
    // An entry that was never queued counts as removed, without waiting.
    EXPECT_TRUE(queue.RemoveServiceRequest(&entry));

    ASSERT_TRUE(queue.QueueServiceRequest(&entry));
    EXPECT_FALSE(queue.QueueServiceRequest(&entry));
    EXPECT_FALSE(queue.IsServiceRequestFinished(&entry));

    // Called by two threads at once and then once more; each call must succeed and find a single
    // finish.
    const auto removeAndCheck = [&] {
        EXPECT_TRUE(queue.RemoveServiceRequest(&entry));
        EXPECT_EQ(entry.finishes, 1);
        EXPECT_TRUE(queue.IsServiceRequestFinished(&entry));
    };
    const std::jthread otherWaiter(removeAndCheck);
    const std::jthread releaser([&] { release.count_down(); });
    removeAndCheck();
    removeAndCheck();
}

TEST(RequestQueue, SixteenEntriesRunAtOnceEachWithAPrivateQueueOfItsOwn)
{
    RequestQueue& queue = *MultiThreadedRequestQueue::GetInstance();
    // Opens only when that many entries are inside their work together. With fewer workers, all of
    // them would wait here.
    std::latch allRunning(RequestQueue::kDefaultWorkers);
    std::atomic<std::size_t> innerRuns = 0;
    for (std::size_t i = 0; i < RequestQueue::kDefaultWorkers; ++i) {
        HandOver(queue, [&] {
            allRunning.arrive_and_wait();
            // Destroyed at the end of the outer entry's work, so the count below is right only if
            // its destructor lets queued work run.
            ThreadedRequestQueue own;
            HandOver(own, [&] { ++innerRuns; });
        });
    }
    queue.Drain();
    EXPECT_EQ(innerRuns, RequestQueue::kDefaultWorkers);
}

TEST(RequestQueue, DrainWaitsForWhatWorkersQueueAndForEveryDeletion)
{
    constexpr int kDepth = 11;
    ThreadedRequestQueue queue;
    std::atomic<int> deleted = 0;
    std::function<void(int)> spread = [&](int depth) {
        if (depth == 0) return;
        // One branch grows from the running entry, the other from its destructor.
        HandOver(
            queue, [&, depth] { spread(depth - 1); },
            [&, depth] {
                spread(depth - 1);
                ++deleted;
            });
    };

    for (int round = 0; round < 2; ++round) {
        spread(kDepth);
        queue.Drain();
        // Each entry leads to two of the next lower depth, so depth d gives 1 + 2 * N(d - 1)
        // entries: 1, 3, 7 and so on to 2047 for 11. The exchange resets the count for the second
        // round.
        EXPECT_EQ(deleted.exchange(0), (1 << kDepth) - 1);
    }
}

TEST(RequestQueue, AThrowingEntryIsLoggedAndCountsAsFinished)
{
    const Testing::LogCapture log;
    ThreadedRequestQueue queue;
    Entry standard([] { throw std::runtime_error("disk on fire"); });
    Entry odd([] { throw 7; });

    for (Entry* entry : {&standard, &odd}) {
        queue.QueueServiceRequest(entry);
        // The first removal reports the failure and uses it up, so the second succeeds. OnFinished
        // has run once although the work threw.
        EXPECT_FALSE(queue.RemoveServiceRequest(entry));
        EXPECT_TRUE(queue.RemoveServiceRequest(entry));
        EXPECT_EQ(entry->finishes, 1);
    }
    EXPECT_THAT(log.Text(), HasSubstr("TestEntry failed: disk on fire"));
    EXPECT_THAT(log.Text(), HasSubstr("unknown exception"));
}

TEST(RequestQueue, AnEntryThatWasNeverRemovedLeavesNothingToTheNextAtItsAddress)
{
    const Testing::LogCapture log;
    ThreadedRequestQueue queue;
    Entry entry([] { throw std::runtime_error("first run"); });
    // The failure is never collected here. The same address then runs again and must not inherit
    // it.
    queue.QueueServiceRequest(&entry);
    queue.Drain();

    entry.work = [] {};
    EXPECT_TRUE(queue.QueueServiceRequest(&entry));
    EXPECT_TRUE(queue.RemoveServiceRequest(&entry));
    EXPECT_EQ(entry.finishes, 2);
}

[[noreturn]] void ExitWithWorkQueued()
{
    constexpr int kEntries = 5000;
    RequestQueue& queue = *MultiThreadedRequestQueue::GetInstance();

    // Made after the queue, so it would be destroyed first.
    static struct Tally {
        ~Tally() { std::fprintf(stderr, "%d entries ran", runs.load()); }
        std::atomic<int> runs = 0;
    } tally;

    // One entry queues the other 5000, possibly while the process is already exiting, so the queue
    // must go on accepting work until that is done.
    HandOver(queue, [&queue] {
        for (int i = 0; i < kEntries; ++i) {
            HandOver(queue, [] { ++tally.runs; });
        }
    });
    std::exit(0);
}

TEST(RequestQueueDeathTest, QueuedWorkEndsBeforeAnyStaticObject)
{
    // This style starts the test program afresh for the child, instead of forking a process that
    // may already have worker threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWithWorkQueued(), testing::ExitedWithCode(0), "5000 entries ran");
}

}  // namespace
}  // namespace Quor::DataManagement::Services
