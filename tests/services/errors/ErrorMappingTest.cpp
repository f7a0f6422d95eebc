/*
 * Feeds hand-made error records, server error names and HTTP statuses to the mapping functions and
 * checks the codes, messages and identifiers that come out. Mapping records also fills a message
 * map owned by a shared handler instance, so one test needs that map to be empty when it starts.
 */
#include "Cirrel_Services_ErrorMappingUtils.h"
#include "platform/data_management/OperationErrorHandler.h"
#include "platform/system/L10N.h"
#include "tests/support/module/ModuleTest.h"

namespace Testing {
namespace {

using namespace ErrorMappingUtils;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Records = std::vector<Varnel::Pelk::Xel::SDK::Pendra::Error::ErrorInfo>;

using ErrorMappingTest = ModuleTest;

TEST_F(ErrorMappingTest, AFirstRecordThatNamesNothingStandsForTheWholeReply)
{
    // In the first reply record 3 has no ids, in the second its first id is empty. Both give a
    // single entry with server code 3, and the usable urn:a gets no entry of its own.
    for (const Records& records : {Records{{3, {}}, {8, {"urn:a"}}}, Records{{3, {"", "urn:a"}}}}) {
        OperationError errors;
        EXPECT_TRUE(MapPendraErrorsNoContext(records, errors));
        EXPECT_THAT(errors.GetErrorStringIdentifiers(), ElementsAre("API error"));
        EXPECT_THAT(errors.GetErrors("API error"),
                    ElementsAre(ErrorValue{.code = 4521006, .serverCode = 3, .message = "API error from Pendra"}));
    }
}

TEST_F(ErrorMappingTest, EachIdGetsAValueAndAnExistingFileGoesByItsName)
{
    // No file is written at this path, so its error keeps the full path, while the written
    // gear.prt is filed under its bare name.
    const std::string missing = m_folder.Path("missing.prt");
    const Records records{{101, {m_folder.Write("gear.prt", ""), missing}}, {1, {}}, {7, {"urn:a"}}};

    EXPECT_TRUE(MapPendraErrors(records, ErrorContext::CheckOut, m_errors));
    // Record 1 has no ids and adds nothing here, because it is not the first one.
    EXPECT_THAT(List(m_errors),
                ElementsAre(Filed{missing, 4521016}, Filed{"gear.prt", 4521016}, Filed{"urn:a", ErrorCode::Internal}));
    EXPECT_THAT(m_errors.GetErrors("gear.prt"), ElementsAre(ErrorValue{.code = 4521016, .serverCode = 101}));
    EXPECT_THAT(m_log.Text(), HasSubstr("while trying to checkouts:\n"));
}

TEST_F(ErrorMappingTest, TheFirstMappingRegistersTheContextMessagesInTheUsersLanguage)
{
    auto& messages = DataManagement::OperationErrorHandler::GetInstance()->GetContextMessageMap();
    EXPECT_THAT(messages, IsEmpty());
    System::L10N::AddTranslation("libcirrelservices", "CloudSaveContext", "beim Speichern:\n");

    // Even a call without records, which returns false, fills the map.
    EXPECT_FALSE(MapPendraErrorsNoContext({}, m_errors));
    EXPECT_THAT(m_errors, IsClean());
    EXPECT_EQ(messages.size(), 9U);
    EXPECT_EQ(messages[2], "while trying to checkin:\n");
    EXPECT_EQ(messages[9], "beim Speichern:\n");
}

TEST_F(ErrorMappingTest, UnknownRestNamesAndStatusesHaveAFallback)
{
    EXPECT_EQ(GetErrorCodeForServerError("OBJECT_LOCKED"), 4520002);
    EXPECT_EQ(GetErrorCodeForServerError("DESIGN_REVISION_NOT_FOUND"), 4521010);
    // The lookup is case-sensitive, so this spelling gets the fallback code.
    EXPECT_EQ(GetErrorCodeForServerError("object_locked"), 4524999);

    EXPECT_EQ(GetMessageForHttpStatus(409), ERROR_decode(409));
    EXPECT_EQ(GetMessageForHttpStatus(404), "There was an unknown server error while processing the request.");
}

}  // namespace
}  // namespace Testing
