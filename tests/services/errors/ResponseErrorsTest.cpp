/*
 * Checks how a REST response becomes errors, both through a whole request and through the walk
 * over the reply alone. The request tests script one answer, execute an entry and read the errors
 * left in it; errors that name no object are filed under the name of the request. The walk test
 * passes a callback that only notes the indices it is given.
 */
#include "Cirrel_Services_ErrorMappingUtils.h"
#include "Cirrel_Services_Requests_GetNextIdsRequestEntry.h"
#include "Cirrel_Services_Requests_ResponseErrors.h"
#include "tests/support/module/RestTest.h"

namespace Testing {
namespace {

using namespace Requests;
using testing::ElementsAre;

constexpr auto kService = "GetNextIdsRequestEntry";

class ResponseErrorsTest : public RestTest {
protected:
    OperationError ErrorsOf(int status, const std::string& body)
    {
        m_cloud.Script({}, Fault::Status(status, body));
        GetNextIdsRequestEntry entry(1);
        entry.Execute();
        return entry.GetOperationError();
    }
};

TEST_F(ResponseErrorsTest, EveryFailureLeavesAnError)
{
    const struct {
        int status;
        const char* body;
        int code;
    } failures[] = {
        {500, "<html>", 500},
        {201, "", 201},
        {403, R"({"message": "no"})", 403},
        {500, R"({"results": [{"data": {}}]})", 500},
        {200, R"({"errors": [{"errorCode": "OBJECT_LOCKED"}]})", ErrorCode::ObjectLocked},
        {200, R"({"errors": [7]})", ErrorCode::Internal},
        {200, R"({"results": [{}, {"errors": [{"errorData": []}]}]})", ErrorCode::Internal},
        {200, R"({"results": [{}], "errors": [{"errorData": [{"urnId": "a"}]}]})", ErrorCode::Internal},
    };
    // The code comes from the error records if the reply has them and from the HTTP status
    // otherwise, but the message follows the status in each case: OBJECT_LOCKED in a 200 reply
    // still carries the message for 200.
    for (const auto& [status, body, code] : failures) {
        const ErrorValue expected{.code = code, .message = ErrorMappingUtils::GetMessageForHttpStatus(status)};
        const OperationError errors = ErrorsOf(status, body);
        EXPECT_THAT(errors.GetErrorStringIdentifiers(), ElementsAre(kService)) << body;
        EXPECT_THAT(errors.GetErrors(kService), ElementsAre(expected)) << body;
    }
}

TEST_F(ResponseErrorsTest, ASuccessWithoutRecordsLeavesNone)
{
    EXPECT_THAT(ErrorsOf(200, R"({"results": [{"errors": []}], "errors": []})"), IsClean());
    // An unreadable body is no failure with 202, although an empty one is with 201.
    EXPECT_THAT(ErrorsOf(202, "not JSON"), IsClean());
    EXPECT_THAT(ErrorsOf(204, ""), IsClean());
}

TEST_F(ResponseErrorsTest, ErrorDataIsFiledUnderItsLastIdWithItsOtherTextsAsTheMessage)
{
    // In the first object the later id replaces the earlier one, the number is left out, and m1
    // and m2 each end with a line break. The second object has no id, so its text goes under the
    // request.
    const OperationError errors = ErrorsOf(409, R"({"errors": [{"errorCode": "OBJECT_LOCKED", "errorData": [
        {"designId": "first", "what": "m1", "count": 3, "revisionUrn": "last", "why": "m2"},
        {"what": "m3"}]}]})");

    EXPECT_THAT(errors.GetErrorStringIdentifiers(), ElementsAre(kService, "last"));
    EXPECT_THAT(errors.GetErrors("last"),
                ElementsAre(ErrorValue{.code = ErrorCode::ObjectLocked, .message = "m1\nm2\n"}));
    EXPECT_THAT(errors.GetErrors(kService),
                ElementsAre(ErrorValue{.code = ErrorCode::ObjectLocked, .message = "m3\n"}));
}

TEST(ResponseErrorWalk, GivesEachArrayOfRecordsItsIndices)
{
    using Calls = std::vector<std::vector<int>>;
    // Errors inside results win over those beside them, so index 9 is not used, and results inside
    // output win over results at the top. In the last case a text and 4294967296, which would
    // become 0 if cut to 32 bits, both turn into -1.
    const std::pair<const char*, Calls> cases[] = {
        {R"({"results": [{"errors": [1]}, {}, {"errors": [1]}], "errors": [1], "errorIndices": [9]})", {{0}, {2}}},
        {R"({"output": {"results": [{}, {"errors": [1]}]}, "results": [{"errors": [1]}]})", {{1}}},
        {R"({"results": [], "errors": [1], "errorIndices": [2, 0]})", {{2, 0}}},
        {R"({"errors": [1], "errorIndices": ["0", 4294967296]})", {{-1, -1}}},
    };
    for (const auto& [body, expected] : cases) {
        Calls calls;
        WalkResponseErrors(kService, 200, JSON::JsonDocument::Parse(body), [&](const auto& indices, JsonValueRef) {
            calls.push_back(indices);
            return OperationError();
        });
        EXPECT_EQ(calls, expected) << body;
    }
}

}  // namespace
}  // namespace Testing
