#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Cirrel_Services_HostTypes.h"
#include "platform/data_management/DocumentServices.h"
#include "platform/data_management/ISaveService.h"
#include "platform/data_management/IServiceFactory.h"
#include "platform/data_management/SessionServices.h"
#include "tests/support/DrivenClock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace Quor::DataManagement {

void PrintTo(const OperationError& errors, std::ostream* stream);
void PrintTo(const ErrorValue& value, std::ostream* stream);

}  // namespace Quor::DataManagement

namespace Testing {

using namespace Quor;
using namespace Quor::Cirrel::Services;

MATCHER(IsClean, "holds no value")
{
    return !arg.HasAnyErrors();
}

MATCHER(HasError, "holds an error")
{
    return arg.HasAnyErrors(Severity::Error);
}

/// One value of an error list, as tests compare it.
struct Filed {
    std::string key;
    int code = 0;

    friend bool operator==(const Filed&, const Filed&) = default;
    friend std::ostream& operator<<(std::ostream& stream, const Filed& filed);
};

/// All values of the list, ordered by key.
std::vector<Filed> List(const OperationError& errors);

/// A host that has loaded the module, with a cache folder of its own, a driven clock and a captured log, which it
/// prints when the test fails. It needs a new process: the module keeps state until it is unloaded.
class ModuleTest : public testing::Test {
protected:
    ModuleTest();

    void SetUp() override;
    /// Drains the request queue while the back ends of derived fixtures still run.
    void TearDown() override;

    TempFolder m_folder;
    LogCapture m_log;
    DrivenClock m_clock;
    Cloud::IServiceFactory& m_factory;
    OperationError m_errors;
};

}  // namespace Testing
