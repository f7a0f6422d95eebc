// The log, errors, the environment, localisation and the registries.

#include <cstdlib>
#include <new>
#include <string>

#include <gmock/gmock.h>

#include "platform/system/Callbacks.h"
#include "platform/system/EnvironmentVariable.h"
#include "platform/system/Error.h"
#include "platform/system/L10N.h"
#include "platform/system/Log.h"
#include "platform/system/PropertyVault.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnvironment.h"

namespace Quor::System {
namespace {

using testing::HasSubstr;

TEST(Log, SoftAssertionsYieldTheirConditionAndLogTheUnexpected)
{
    Testing::LogCapture log;
    const int count = 7;

    // While the flag is off, the macros still yield their condition, so code may branch on them,
    // but they log nothing.
    EXPECT_FALSE(QUOR_NEVER(count == 0));
    EXPECT_TRUE(QUOR_ALWAYS(count > 0));
    EXPECT_FALSE(QUOR_CHECK(count == 1));
    EXPECT_EQ(log.Text(), "");

    SetDebugFlag("Checking");
    // 7 is odd, so the condition that should never hold does, and the macro yields true and logs.
    EXPECT_TRUE(QUOR_NEVER(count % 2 == 1));
    EXPECT_FALSE(QUOR_ALWAYS(count < 0));
    EXPECT_FALSE(QUOR_CHECK(count == 1));
    // The flag belongs to the process, so it is cleared again before other tests run.
    SetDebugFlag("Checking", 0);

    EXPECT_THAT(log.Text(), HasSubstr("HostServicesTest.cpp:"));
    EXPECT_THAT(log.Text(), HasSubstr("Never condition true: count % 2 == 1\n"));
    EXPECT_THAT(log.Text(), HasSubstr("Always condition false: count < 0\n"));
    EXPECT_THAT(log.Text(), HasSubstr(": count == 1\n"));
    EXPECT_FALSE(IsDebugFlagSet("Checking"));
}

TEST(Log, ALongMessageStaysWhole)
{
    const Testing::LogCapture log;
    const std::string text(100'000, 'x');

    ERROR_lprintf("%s %d\n", text.c_str(), 5);

    // Comparing first keeps a failure from printing both texts of 100,000 characters.
    EXPECT_TRUE(log.Text() == text + " 5\n");
}

/// Its handler is registered before the services are first used, so it runs after they would have been destroyed.
[[noreturn]] void UseTheServicesAtExit()
{
    const Testing::ScopedEnvironment flags("QUOR_DEBUG", "First,Second");
    // The handler has to be a plain function pointer, so the lambda captures nothing and fetches
    // the services anew.
    std::atexit([] {
        const UString value = PropertyVault::GetInstance()->GetValue("name");
        ERROR_lprintf("%s, flag %d", value.utf8_str(), RDEBUG_ask_flag("Second", 1));
    });
    PropertyVault::GetInstance()->SetValue("name", "a value that outlives the exit");
    SetDebugFlag("Third");
    // std::exit does not destroy local variables, so the environment keeps its flags while the
    // handlers run.
    std::exit(0);
}

TEST(HostServicesDeathTest, WorkWhileTheProcessExits)
{
    // This style starts the test program afresh for the child. A mere fork would inherit services
    // that earlier tests had already used, and the order of registration would be lost.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(UseTheServicesAtExit(), testing::ExitedWithCode(0), "a value that outlives the exit, flag 1");
}

TEST(Error, ConversionKeepsHostCodesAndOnlyLackOfMemoryIsRethrown)
{
    const Testing::LogCapture log;
    const auto converted = Error::Severe::Convert(Error::Exception(ErrorCode::FileUnreadable, "no access"));

    EXPECT_EQ(converted.GetCode(), ErrorCode::FileUnreadable);
    EXPECT_FALSE(converted.ShouldRethrow());
    EXPECT_FALSE(Error::Severe::Convert(std::runtime_error("other")).ShouldRethrow());
    // Other exceptions are turned into an error and end there, but lack of memory has to travel
    // on.
    EXPECT_TRUE(Error::Severe::Convert(std::bad_alloc()).ShouldRethrow());
    converted.Handle();
    // The log names the source file where the error arose as well as its message.
    EXPECT_THAT(log.Text(), testing::ContainsRegex("HostServicesTest.cpp:.*no access"));
}

TEST(EnvironmentVariable, IsEnabledUnlessItsValueSaysOff)
{
    constexpr EnvironmentVariable kVariable("CIRREL_TEST_SWITCH");
    EXPECT_FALSE(kVariable.IsSet());
    EXPECT_FALSE(kVariable.IsEnabled());

    // The words for off are matched without regard to case, and any other text that is not empty
    // means on.
    const std::pair<const char*, bool> cases[] = {{"", false},    {"0", false}, {"False", false},
                                                  {"OFF", false}, {"1", true},  {"anything", true}};
    for (const auto& [value, enabled] : cases) {
        // The variable is set anew in each round, so its value has to be read at each question and
        // not remembered.
        const Testing::ScopedEnvironment environment("CIRREL_TEST_SWITCH", value);
        EXPECT_TRUE(kVariable.IsSet());
        EXPECT_EQ(kVariable.IsEnabled(), enabled) << value;
    }
}

TEST(L10N, UsesACatalogueOnceItsLibraryHasRegistered)
{
    // Adding a translation is not enough: until the library is registered, the default text is
    // returned.
    L10N::AddTranslation("libtest", "Greeting", "Hallo");
    EXPECT_EQ(L10N::Localize(__FILE__, "Greeting", "Hello", ""), "Hello");

    const L10N::LibraryRegistrant registrant("libtest");
    EXPECT_EQ(L10N::Localize(__FILE__, "Greeting", "Hello", ""), "Hallo");
}

TEST(Callbacks, RunInOrderAndMayAddToTheirList)
{
    // The callbacks capture nothing, so the text they write to has to be static.
    static std::string calls;
    // A reason without callbacks has the number 0.
    EXPECT_EQ(CALLBACK_ask_reason_number("Saved"), 0);
    CALLBACK_add("Closed", [] { calls += "x"; });
    // This callback extends the list that is being run, which must not disturb the run.
    CALLBACK_add("Saved", [] { CALLBACK_add("Saved", [] { calls += "b"; }); });
    CALLBACK_add("Saved", [] { calls += "a"; });

    CALLBACK_call_list(CALLBACK_ask_reason_number("Saved"));
    CALLBACK_call_list(CALLBACK_ask_reason_number("Saved"));

    // The first call appends "a" and adds a "b" callback that has to wait. The second appends "a",
    // then the waiting "b", and adds another that never runs.
    EXPECT_EQ(calls, "aab");
}

struct IPublished {
    static constexpr const char* kLibraryName = "libtest";
};

TEST(Callbacks, TheNewestLivingRegistrantIsFound)
{
    constexpr std::type_identity<IPublished> kInterface;
    IPublished implementations[3];
    // Optionals let the registrants end in any order, not only the newest first.
    std::optional<LibraryCallbackRegistrant> registrants[3];
    for (int i = 0; i < 3; ++i) {
        registrants[i].emplace(kInterface, implementations[i]);
    }

    // The middle one ends first, so that the search has to skip it later and go from the third to
    // the first.
    registrants[1].reset();
    EXPECT_EQ(LibraryCallbackRegistrant::GetInterface<IPublished>(), &implementations[2]);
    registrants[2].reset();
    EXPECT_EQ(LibraryCallbackRegistrant::GetInterface<IPublished>(), &implementations[0]);
    registrants[0].reset();
    EXPECT_EQ(LibraryCallbackRegistrant::GetInterface<IPublished>(), nullptr);
}

}  // namespace
}  // namespace Quor::System
