/*
 * These tests check how the pool spreads work over its threads, in which order it runs and
 * releases items, and how it ends. Several rely on the pool's destructor finishing queued work
 * before it returns: an inner scope closes the pool, and the results are read afterwards. Objects
 * that the items use are therefore declared before the pool, so that they outlive it.
 */
#include <latch>
#include <stdexcept>

#include <gmock/gmock.h>

#include "platform/system/Threading.h"
#include "tests/support/LogCapture.h"

namespace Quor::System::Threading {
namespace {

TEST(ThreadPool, GivesEveryItemOfABurstAThread)
{
    constexpr int kThreads = 8;
    for (int round = 0; round < 50; ++round) {
        std::latch allRunning(kThreads);
        ThreadPool pool(kThreads);
        // Leaves one idle thread, which must not be counted on for the whole burst.
        pool.Submit([] {}).get();

        std::vector<std::future<void>> results;
        for (int i = 0; i < kThreads; ++i) {
            // Each item blocks until all eight have arrived, so the futures become ready only if
            // eight threads run at the same time.
            results.push_back(pool.Submit([&] { allRunning.arrive_and_wait(); }));
        }
        for (const auto& result : results) {
            ASSERT_EQ(result.wait_for(std::chrono::seconds(30)), std::future_status::ready);
        }
    }
}

TEST(ThreadPool, OneThreadRunsAndReleasesItemsInOrder)
{
    std::vector<int> events;
    {
        // Holds back the first item until all three are queued, so the single thread has to work
        // through a real queue.
        std::latch allPosted(1);
        ThreadPool pool(1);
        for (int item = 1; item <= 3; ++item) {
            // A shared_ptr calls its deleter even for a null pointer. The item's closure takes
            // over this reference, so -item records when the pool lets go of the closure: -1 must
            // come before 2.
            std::shared_ptr<void> held(nullptr, [&events, item](void*) { events.push_back(-item); });
            pool.Post([&, item, held = std::move(held)] {
                allPosted.wait();
                events.push_back(item);
            });
        }
        allPosted.count_down();
    }
    EXPECT_THAT(events, testing::ElementsAre(1, -1, 2, -2, 3, -3));
}

TEST(ThreadPool, FinishesWorkThatItsOwnWorkAddsWhileItEnds)
{
    for (int round = 0; round < 200; ++round) {
        int result = 0;
        {
            ThreadPool pool(2);
            pool.Post([] {});
            // The outer item waits for one it submits itself, which takes a second thread. The
            // pool may already be ending by then and must still accept and run the inner item.
            pool.Post([&] { result = pool.Submit([] { return 7; }).get(); });
        }
        ASSERT_EQ(result, 7);
    }
}

TEST(ThreadPool, AFutureCarriesTheException)
{
    ThreadPool pool(1);
    // The shared form is needed because get on a plain future is not const.
    const auto result = pool.Submit([] { throw std::out_of_range("failed"); }).share();
    // Once the next item has run, the worker is done with the exception.
    pool.Submit([] {}).get();

    EXPECT_THROW(result.get(), std::out_of_range);
}

TEST(ThreadPool, ItsThreadsAreNotTheLogicalMainThread)
{
    const Testing::LogCapture log;

    Thread::EnforceLogicalMainThread();
    EXPECT_EQ(log.Text(), "");

    // The temporary pool is destroyed at the end of this statement, so the item has run before the
    // log is read.
    ThreadPool(1).Post([] { Thread::EnforceLogicalMainThread(); });
    EXPECT_THAT(log.Text(), testing::HasSubstr("logical main thread"));
}

}  // namespace
}  // namespace Quor::System::Threading
