#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "platform/system/Guarded.h"

namespace Quor::System {
namespace {

struct Record {
    std::string name;
    int changes = 0;
};

// Whatever the optimiser makes of a lost lock, the thread sanitizer reports the race.
TEST(Guarded, ThreadsThatSetAndReadOneFieldAtOnceSeeOnlyWholeValues)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    // Too long to be kept inside the string, so that a read during a write can find a freed buffer.
    const std::vector<std::string> names{std::string(100, 'a'), std::string(200, 'b')};
    Guarded<Record> record;

    std::vector<std::string> seen(kThreads);
    {
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < kThreads; ++thread) {
            threads.emplace_back([&, thread] {
                for (int round = 0; round < kRounds; ++round) {
                    record.Set(&Record::name, names[static_cast<std::size_t>(round + thread) % names.size()]);
                    record.With([](Record& value) { ++value.changes; });
                    const std::string name = record.Get(&Record::name);
                    if (name != names[0] && name != names[1]) seen[thread] = name;
                }
            });
        }
    }
    for (const std::string& torn : seen) {
        EXPECT_EQ(torn, "");
    }
    EXPECT_EQ(record.Get(&Record::changes), kThreads * kRounds);
}

}  // namespace
}  // namespace Quor::System
