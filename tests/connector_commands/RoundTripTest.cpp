/*
 * Checks how RoundTrip deals with replies, texts and connectors that are good, bad or absent, and
 * how a registration reply and an event cope with odd payloads. The round trip tests set the
 * reply, the hook or the proxy flag of a ScriptedGateway and then send a command through CheckIn.
 * Failures are expected back as an output with one error record, which HasRoundTripFailed
 * recognises, and not as exceptions.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "connector_commands/core/RegisterClientOutput.h"
#include "connector_commands/data_management/mcad/LockCommands.h"
#include "connector_commands/events/SynchedProjectsUpdatedEvent.h"
#include "tests/connector_commands/ScriptedGateway.h"

namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO {
namespace {

// Any command would do; this one has a path, so both it and the session id can carry a bad text.
auto CheckIn(const XelString& path = "/p/a.prt", const XelString& sessionId = "S")
{
    return RoundTrip(DataManagement::MCAD::PendraUnLockDesignRevisionsInput{.DesignIdentifiers = {{.Value = path}}},
                     sessionId);
}

TEST(RoundTrip, ReplyWithoutErrorRecordsIsASuccess)
{
    ScriptedGateway gateway;
    // A wholly empty reply counts as a success, but a single space is a failure in the next test.
    for (const char* reply : {"", "{}", R"({"Errors":null})", R"({"Errors":[]})", R"({"Unknown":1})"}) {
        gateway.reply = reply;
        EXPECT_TRUE(CheckIn().Errors.empty()) << reply;
    }
}

TEST(RoundTrip, UnreadableReplyIsAFailure)
{
    ScriptedGateway gateway;
    // Covers JSON that is not an object, two objects in a row, a byte that is not UTF-8, and
    // Errors that is present but not an array.
    for (const char* reply : {" ", "null", "[]", "0", "\"ok\"", "Internal error", "{}{}", "{\"a\":\"\xff\"}",
                              R"({"Errors":{"ErrorCode":8}})", R"({"Errors":"denied"})"}) {
        gateway.reply = reply;
        EXPECT_TRUE(HasRoundTripFailed(CheckIn())) << reply;
    }
    // Well-formed but 200,000 arrays deep. It must end as a failure and not exhaust the stack.
    gateway.reply = R"({"Status":)" + std::string(200'000, '[') + std::string(200'000, ']') + "}";
    EXPECT_TRUE(HasRoundTripFailed(CheckIn()));
}

TEST(RoundTrip, MalformedErrorRecordIsStillAnError)
{
    ScriptedGateway gateway;
    // Whatever stands in the array counts as one error. Members of the wrong type fall back to
    // their defaults, so the code "8" gives 0.
    for (const std::string record : {"null", "8", R"("denied")", "[]", "{}", R"({"ErrorCode":"8","Ids":"a"})"}) {
        gateway.reply = R"({"Errors":[)" + record + "]}";
        const auto errors = CheckIn().Errors;
        ASSERT_EQ(errors.size(), 1U) << record;
        EXPECT_EQ(errors[0].ErrorCode, 0);
        EXPECT_TRUE(errors[0].Ids.empty());
    }
}

TEST(RoundTrip, TextThatIsNotUtf8IsNeverSent)
{
    ScriptedGateway gateway;
    // In turn: a lead byte without its continuation, a cut-off sequence, an overlong slash, an
    // encoded surrogate and a code point above U+10FFFF.
    for (const char* text : {"/p/\xe9.prt", "/p/\xc3", "/p/\xc0\xaf", "/p/\xed\xa0\x80", "/p/\xf4\x90\x80\x80"}) {
        EXPECT_TRUE(HasRoundTripFailed(CheckIn(text)));
        EXPECT_TRUE(HasRoundTripFailed(CheckIn("/p/a.prt", text)));
    }
    EXPECT_TRUE(gateway.requests.empty());
    // Valid sequences of two, three and four bytes pass, including the replacement character
    // itself.
    EXPECT_TRUE(CheckIn("/p/é\uFFFD\U0001F527.prt").Errors.empty());
}

TEST(RoundTrip, ConnectorIsLookedUpAtEachUseAndItsAbsenceIsAFailure)
{
    EXPECT_EQ(GetAppProxy(), nullptr);
    EXPECT_TRUE(HasRoundTripFailed(CheckIn()));
    {
        ScriptedGateway gateway;
        EXPECT_TRUE(CheckIn().Errors.empty());
        gateway.hasProxy = false;
        EXPECT_TRUE(HasRoundTripFailed(CheckIn()));
    }
    EXPECT_TRUE(HasRoundTripFailed(CheckIn()));
}

TEST(RoundTrip, GatewayThatThrowsIsAFailureAndIsNotRetried)
{
    ScriptedGateway gateway;
    gateway.onExecute = [] { throw std::runtime_error("broken pipe"); };
    EXPECT_TRUE(HasRoundTripFailed(CheckIn()));
    // An int is not a std::exception, so handling only that type would let this one escape.
    gateway.onExecute = [] { throw 1; };
    EXPECT_TRUE(HasRoundTripFailed(CheckIn()));
    // The gateway records a request before it throws, so a retry would raise this above two.
    EXPECT_EQ(gateway.requests.size(), 2U);
}

TEST(RegistrationReply, GivesTheSessionIdOrLeavesItEmpty)
{
    Core::Registration::RegisterClientOutput output;
    for (const char* reply : {"", "{}", R"({"SessionId":7})", R"({"SessionId":"s1)"}) {
        output.FromJson(reply);
        EXPECT_TRUE(output.SessionId.IsEmpty()) << reply;
    }
    output.FromJson(R"({"SessionId":"s1"})");
    EXPECT_EQ(output.SessionId.str(), "s1");
}

TEST(ProjectsUpdatedEvent, ReachesTheListenerWhateverItsPayload)
{
    struct Listener : Events::BasePendraSynchedProjectsUpdatedEventHandler {
        int calls = 0;
        bool OnSynchedProjectsUpdated(const Events::PendraSynchedProjectsUpdatedEventData&) override
        {
            // True only on the first call, which shows that HandleEvent passes on the listener's
            // own answer.
            return ++calls == 1;
        }
    } listener;

    EXPECT_EQ(listener.GetEventName().str(), "PendraSynchedProjectsUpdatedEvent");
    EXPECT_TRUE(listener.HandleEvent("not JSON"));
    EXPECT_FALSE(listener.HandleEvent("{}"));
    EXPECT_EQ(listener.calls, 2);
}

}  // namespace
}  // namespace Varnel::Pelk::Xel::SDK::Pendra::CommandIO
