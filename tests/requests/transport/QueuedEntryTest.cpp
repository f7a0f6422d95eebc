/*
 * Checks the handle that owns a queued entry: replacing or dropping it blocks until the entry has
 * run, and moving it takes the entry and its errors along. A job here runs the function it was
 * given, so that a test can count, block or throw inside it. An exception ends up as an error of
 * the entry and does not reach the waiting thread.
 */
#include <atomic>
#include <functional>
#include <future>
#include <stdexcept>

#include "Cirrel_Services_Requests_QueuedEntry.h"
#include "Cirrel_Services_Requests_ReportingRequestEntry.h"
#include "tests/support/module/ModuleTest.h"

namespace Testing {
namespace {

using namespace Requests;
using testing::ElementsAre;

struct Job final : ReportingRequestEntry {
    using ReportingRequestEntry::AddError;
    using ReportingRequestEntry::RunAndMerge;

    explicit Job(std::function<void(Job&)> work) : ReportingRequestEntry("Job"), m_work(std::move(work)) {}

    bool Execute() override
    {
        m_work(*this);
        return true;
    }

    std::function<void(Job&)> m_work;
};

using QueuedEntryTest = ModuleTest;

TEST_F(QueuedEntryTest, ReplacingOrDroppingAHandleWaitsForItsEntry)
{
    constexpr int kJobs = 200;
    std::atomic<int> finished = 0;
    {
        QueuedEntry<Job> handle;
        for (int queued = 0; queued < kJobs; ++queued) {
            handle = Queue<Job>([&](Job&) { ++finished; });
            // The new job is queued before the assignment waits for the old one, so only the jobs
            // before it are sure to be done: at queued == 5, at least five.
            ASSERT_GE(finished, queued);
        }
    }
    EXPECT_EQ(finished, kJobs);
}

TEST_F(QueuedEntryTest, TheEntryAndItsErrorsMoveWithTheHandle)
{
    std::promise<void> go;
    const std::future<void> gate = go.get_future();
    auto first = Queue<Job>([&](Job& job) {
        gate.wait();
        job.AddError("refused");
    });
    // The exchange leaves an empty handle, whose wait returns at once although the gate is still
    // shut.
    QueuedEntry<Job> second = std::exchange(first, {});
    EXPECT_THAT(first.WaitForErrors(), IsClean());
    EXPECT_FALSE(second.IsFinished());

    go.set_value();
    EXPECT_THAT(second.WaitForErrors(), HasError());
    EXPECT_TRUE(second.IsFinished());
}

TEST_F(QueuedEntryTest, AnEntryThatThrowsNeverLooksSuccessful)
{
    auto silent = Queue<Job>([](Job&) { throw std::runtime_error("broken"); });
    silent.Wait();
    EXPECT_THAT(List(silent.WaitForErrors()), ElementsAre(Filed{"Job", ErrorCode::Internal}));

    auto composite = Queue<Job>([](Job& outer) {
        Job inner([](Job& job) {
            job.AddError("the reason");
            throw std::runtime_error("broken");
        });
        outer.RunAndMerge(inner);
    });
    // The exception adds no second entry beside the error that the inner job filed itself.
    EXPECT_THAT(composite.WaitForErrors().GetErrors("Job"),
                ElementsAre(ErrorValue{.code = ErrorCode::Internal, .message = "the reason"}));
}

}  // namespace
}  // namespace Testing
