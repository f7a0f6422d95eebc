/*
 * Sets up the host process that module tests run in and turns error lists into flat, printable
 * values. Construction loads the module and installs its factory, SetUp rejects a second test in
 * the process, and TearDown empties the request queue.
 */
#include "tests/support/module/ModuleTest.h"

#include <iostream>
#include <utility>

#include "Cirrel_Services_ServiceFactory.h"
#include "platform/data_management/RequestQueue.h"

namespace Quor::DataManagement {

void PrintTo(const OperationError& errors, std::ostream* stream)
{
    *stream << "{" << errors.ToString() << "}";
}

void PrintTo(const ErrorValue& value, std::ostream* stream)
{
    *stream << "{" << value.code << ", \"" << value.message << "\", severity " << static_cast<int>(value.severity)
            << "}";
}

}  // namespace Quor::DataManagement

namespace Testing {

std::ostream& operator<<(std::ostream& stream, const Filed& filed)
{
    return stream << filed.code << " under \"" << filed.key << "\"";
}

std::vector<Filed> List(const OperationError& errors)
{
    std::vector<Filed> values;
    for (const UString& key : errors.GetErrorStringIdentifiers()) {
        // A key with two errors yields two entries, both carrying that key.
        for (const ErrorValue& value : errors.GetErrors(key)) {
            values.push_back({key.str(), value.code});
        }
    }
    return values;
}

ModuleTest::ModuleTest() : m_factory(*CLOUD_SERVICES_init_module(nullptr))
{
    Cloud::ServiceFactory::SetFactory(&m_factory);
    Utils::SetCacheFolder(m_folder.Path("cache"));
}

void ModuleTest::SetUp()
{
    static bool processIsUsed = false;
    // The exchange returns the old flag: false for the first test, true for a second, which then
    // fails before its body runs.
    ASSERT_FALSE(std::exchange(processIsUsed, true)) << "Run these tests through CTest, or one with --gtest_filter.";
}

void ModuleTest::TearDown()
{
    DataManagement::Services::MultiThreadedRequestQueue::GetInstance()->Drain();
    // Reading the log after the drain includes what the queued requests wrote.
    if (HasFailure()) std::cerr << "The host's log:\n" << m_log.Text();
}

}  // namespace Testing
