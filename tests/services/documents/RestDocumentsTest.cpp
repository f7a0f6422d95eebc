#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/model/DocumentIdentifier.h"
#include "platform/model/SessionManager.h"
#include "platform/utilities/StreamProvider.h"
#include "tests/services/documents/DocumentsTest.h"
#include "tests/support/module/RestTest.h"

namespace Testing {
namespace {

using Cirrel::Model::DocumentIdentifier;
using testing::ElementsAre;
using testing::IsEmpty;

class RestDocuments : public DocumentsTest<RestTest> {
protected:
    LocalCloud::Design Add(const std::string& fileName)
    {
        return m_cloud.AddDesign(m_project, {.fileName = fileName, .content = "bytes of " + fileName});
    }

    static FilePtr ByName(const std::string& name) { return MakeShared<FileIdentifier>(name); }
    FilePtr ById(const std::string& urn) const { return MakeShared<FileIdentifier>(m_context, urn, ""); }

    Cloud::ResolutionMap Resolve(const std::vector<FilePtr>& files)
    {
        Cloud::ResolutionMap resolved;
        m_core.ResolveDocumentIdentifiers(files, resolved, m_errors);
        return resolved;
    }

    static bool WaitForDownload(const UString& path)
    {
        int code = 0;
        return System::StreamProvider::GetInstance()->WaitForDownload(path, code);
    }
};

MATCHER_P(IsDocumentOf, design, "")
{
    return arg != nullptr && arg->GetRevisionUrn() == design.urn && arg->GetDocumentUrn() == design.master.urn;
}

TEST_F(RestDocuments, ResolvesAllIdsInOneRequestAndAllNamesInAnother)
{
    const std::vector designs{Add("a.prt"), Add("b.prt"), Add("c.prt"), Add("d.prt")};
    const std::vector files{ById(designs[0].urn), ById(designs[1].urn), ByName("C.PRT"),
                            ByName("d.prt"),      ByName("d.prt"),      ByName("missing.prt")};

    Cloud::ResolutionMap resolved = Resolve(files);
    EXPECT_THAT(m_errors, IsClean());
    for (std::size_t i = 0; i < designs.size(); ++i) {
        EXPECT_THAT(resolved[files[i]], ElementsAre(IsDocumentOf(designs[i]))) << i;
    }
    EXPECT_EQ(resolved[files[4]], resolved[files[3]]);
    EXPECT_FALSE(resolved.contains(files[5]));
    EXPECT_EQ(m_cloud.Count("getDesignRevisions"), 1);
    EXPECT_EQ(m_cloud.Count("queryDesignRevisions"), 1);
}

TEST_F(RestDocuments, SendsTheBodiesThatTheBackEndKnows)
{
    const LocalCloud::Design design = Add("a.prt");
    Add("b.prt");
    Resolve({ById(design.urn), ByName("b.prt")});

    EXPECT_EQ(m_cloud.Requests("getDesignRevisions").at(0).json, Json::parse(R"({
        "urns": [")" + design.urn + R"("], "outputProperties": ["number", "revid", "name", "description"],
        "attachmentTypesToReturn": ["Master"],
        "attachmentPropertiesToReturn": ["name", "owner", "category", "lastModifiedDate", "filename", "length", "md5"],
        "fetchDownloadTicket": true})"));
    EXPECT_EQ(m_cloud.Requests("queryDesignRevisions").at(0).json, Json::parse(R"({
        "attachmentCriteria": {"searchDefinition": {
            "op": "Or", "searchTerms": [{"op": "Eq", "left": "filename", "right": "b.prt"}]}},
        "searchOptions": {"skip": 0, "limit": 1},
        "outputProperties": ["number", "revid", "name", "description", "owner", "category", "lastModifiedDate",
                             "filename", "length", "md5"]})"));
}

TEST_F(RestDocuments, RepeatsAQueryThatFindsNothing)
{
    EXPECT_THAT(Resolve({ByName("missing.prt")}), IsEmpty());
    EXPECT_THAT(m_errors, IsClean());
    EXPECT_EQ(m_cloud.Count(), 4);
    EXPECT_THAT(m_clock.Sleeps(), ElementsAre(100, 200, 400));
}

TEST_F(RestDocuments, TakesTheMasterOfTheFirstResultThatFits)
{
    m_cloud.Script({}, Fault::WithJson(200, Json::parse(R"({"results": [
        {"data": {"revision": {"urn": "urn:rev"}, "attachments": []}},
        {"data": {"revision": {"urn": "URN:REV"}, "attachments": [
            {"urn": "urn:master", "attachmentType": "Master", "properties": {"filename": "a.prt"}},
            {"urn": "urn:image", "attachmentType": "References", "properties": {"filename": "a.png"}}]}}]})")));
    const FilePtr file = ById("urn:Rev");

    const DocumentPtr master = Resolve({file})[file].at(0);
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->GetDocumentUrn(), "urn:master");

    DocumentSet attached;
    ASSERT_TRUE(m_core.GetAttachedDocuments(master, attached));
    EXPECT_EQ((*attached.begin())->GetDisplayName(), "a.png");
}

TEST_F(RestDocuments, MakesNoDocumentWithoutATicketOrOfANameThatLeavesTheCache)
{
    const Json reply = Json::parse(R"({"results": [
        {"data": {"revision": {"urn": "urn:1"}, "attachments": [
            {"urn": "urn:a", "downloadTicket": "t", "properties": {"filename": "../escape.prt"}}]}},
        {"data": {"revision": {"urn": "urn:2"}, "attachments": [
            {"urn": "urn:b", "properties": {"filename": "ticketless.prt"}}]}}]})");
    m_cloud.Script({.times = kAlways}, Fault::WithJson(200, reply));

    EXPECT_THAT(Resolve({ByName("../escape.prt"), ByName("ticketless.prt")}), IsEmpty());
    const FilePtr file = ById("urn:1");
    EXPECT_THAT(Resolve({file})[file], ElementsAre(nullptr));
    EXPECT_THAT(m_log.Text(), testing::HasSubstr("../escape.prt"));
}

TEST_F(RestDocuments, ReportsEveryRequestThatFailsOrCannotBeSent)
{
    Know(Add("known.prt"));
    m_cloud.Script({.times = kAlways}, Fault::Status(500));
    Resolve({ByName("known.prt"), ById("urn:1"), ByName("b.prt")});
    EXPECT_THAT(m_errors.GetErrorStringIdentifiers(Severity::Error),
                ElementsAre("GetDesignRequestEntry", "QueryDesignRequestEntry", "RefreshDesignRequestEntry"));

    m_errors.Clear();
    m_cloud.ClearRequests();
    Cirrel::Session::SessionManager::GetInstance()->SetContextInfo(nullptr);
    Resolve({MakeShared<FileIdentifier>(nullptr, "urn:1", ""), ByName("b.prt")});
    EXPECT_THAT(m_errors.GetErrorStringIdentifiers(Severity::Error),
                ElementsAre("GetDesignRequestEntry", "QueryDesignRequestEntry"));
    EXPECT_EQ(m_cloud.Count(), 0);
}

TEST_F(RestDocuments, ARefreshFillsWhatIsMissingButKeepsTheStampsOfAnOpenDocument)
{
    const LocalCloud::Design before = Add("gear.prt");
    const DocumentPtr gear = Know(before);
    DocumentIdentifier& model = DocumentIdentifier::From(gear);
    model.SetDownloadTicket("old");
    const LocalCloud::Design after = m_cloud.ChangeDesign(before.urn, "more teeth", "bob");
    m_cloud.SetLock(before.urn, "bob");
    const auto expectVersion = [&](const LocalCloud::Design& design) {
        EXPECT_EQ(model.GetRevisionConsistencyStamp(), design.stamp);
        EXPECT_EQ(model.GetDocumentConsistencyStamp(), design.master.stamp);
        EXPECT_EQ(model.GetFileCheckSum(), design.master.md5);
        EXPECT_NE(model.GetDateModified(), null_date);
        EXPECT_EQ(model.GetLockedBy(), "bob");
        EXPECT_EQ(model.GetDownloadTicket(), m_cloud.Tickets().back());
    };

    const FilePtr file = ByName("gear.prt");
    EXPECT_THAT(Resolve({file})[file], ElementsAre(gear));
    expectVersion(before);

    m_core.OnDocumentClosed(gear);
    Resolve({file});
    expectVersion(after);
    EXPECT_THAT(m_errors, IsClean());
}

TEST_F(RestDocuments, AnswersAboutPropertiesAndPathsWithoutARequest)
{
    const DocumentPtr gear = Know(Add("gear.prt"));
    DocumentIdentifier::From(gear).SetNumber("7");
    DocumentIdentifier::From(gear).SetRevisionId("B");
    DocumentIdentifier::From(gear).SetName("Gear");
    DocumentIdentifier::From(gear).SetDescription("Spur");

    Cloud::PropertyResult result;
    m_parts.GetProperties(FileIdentifier("unknown.prt"), result);
    EXPECT_THAT(result, IsEmpty());

    m_parts.GetProperties(FileIdentifier("gear.prt"), result);
    const Cloud::PropertyResult expected{
        {ObjectType::DesignRevision,
         {{"DESIGN_PART_NO", {"7"}}, {"DESIGN_PART_REV", {"B"}}, {"DESIGN_PART_NAME", {"Gear"}}}},
        {ObjectType::Document, {{"DESIGN_PART_DESC", {"Spur"}}, {"DESIGN_PART_CATEGORY", {"Part"}}}},
    };
    EXPECT_EQ(result, expected);
    EXPECT_EQ(m_parts.GetFilePathForIdentifier("Gear.prt"), gear->GetFilePath());
    EXPECT_EQ(m_cloud.Count(), 0);
}

TEST_F(RestDocuments, DownloadsAFileOnceUntilItsDocumentIsClosed)
{
    const DocumentPtr gear = Know(Add("gear.prt"));
    const UString path = gear->GetFilePath();

    m_core.DownloadFiles(false, {gear, nullptr, gear});
    ASSERT_TRUE(WaitForDownload(path));
    m_core.DownloadFiles(true, {gear});
    ASSERT_TRUE(WaitForDownload(path));
    EXPECT_FALSE(CFI_is_file(path));
    EXPECT_EQ(m_cloud.Count("downloadFileByTicket"), 1);

    m_core.OnDocumentClosed(gear);
    Resolve({ByName("gear.prt")});
    m_core.DownloadFiles(true, {gear});
    ASSERT_TRUE(WaitForDownload(path));
    EXPECT_EQ(ReadFile(path.str()), "bytes of gear.prt");
}

TEST_F(RestDocuments, BytesForAFileThatTheLookUpFoundEmptyAreRefused)
{
    const LocalCloud::Design design = m_cloud.AddDesign(m_project, {.fileName = "empty.prt", .content = ""});
    // As a back end that keeps no checksums answers, so that the length alone tells other bytes from the file.
    m_cloud.Script({.endpoint = "queryDesignRevisions"}, Fault::EditJson([](Json& reply) {
                       reply["results"][0]["data"]["attachments"][0]["properties"]["md5"] = "PLACEHOLDER_CHECKSUM";
                   }));
    const FilePtr file = ByName("empty.prt");
    const DocumentPtr empty = Resolve({file})[file].at(0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetFileSize(), 0);
    System::StreamProvider& streams = *System::StreamProvider::GetInstance();
    const std::filesystem::path path = empty->GetFilePath().str();
    m_core.DownloadFiles(true, {empty});
    ASSERT_TRUE(WaitForDownload(path.string()));
    EXPECT_EQ(ReadFile(path), "");

    // Saved elsewhere since, so the ticket that the look-up gave now serves other bytes.
    m_cloud.ChangeDesign(design.urn, "bytes saved elsewhere", "bob");
    std::ofstream(path) << "precious";
    streams.EraseDownload(path.string());
    m_core.DownloadFiles(true, {empty});
    int code = ErrorCode::None;
    EXPECT_FALSE(streams.WaitForDownload(path.string(), code));
    EXPECT_EQ(code, ErrorCode::FileNotFound);
    EXPECT_EQ(ReadFile(path), "precious");
    EXPECT_EQ(m_cloud.Count("downloadFileByTicket"), 2);
}

TEST_F(RestDocuments, PrefetchesOnlyMissingFilesThatHaveATicket)
{
    const std::string ticket = m_cloud.IssueDownloadTicket(Add("gear.prt").master.urn);
    const FilePtr missing = MakeShared<FileIdentifier>(m_context, "gear.prt");
    const FilePtr present = ByName(m_folder.Write("present.prt", "mine"));
    missing->SetDownloadTicket(ticket);
    present->SetDownloadTicket(ticket);

    m_core.PrefetchFiles({present, MakeShared<FileIdentifier>(m_context, "ticketless.prt"), missing});
    EXPECT_FALSE(WaitForDownload(present->GetFilePath()));
    ASSERT_TRUE(WaitForDownload(missing->GetFilePath()));
    EXPECT_EQ(ReadFile(missing->GetFilePath().str()), "bytes of gear.prt");
    EXPECT_EQ(m_cloud.Count(), 1);
}

TEST_F(RestDocuments, TellsWhoChangedAFileAndReportsAFailedRefresh)
{
    const DocumentPtr gear = Know(Add("gear.prt"));
    const DocumentPtr shaft = Know(Add("shaft.prt"));
    m_cloud.ChangeDesign(gear->GetRevisionUrn().str(), "more teeth", "bob");

    m_changes.RefreshExternalChanges({gear, shaft}, m_errors);
    EXPECT_THAT(m_errors, IsClean());
    EXPECT_FALSE(IsChanged(shaft));
    ASSERT_TRUE(IsChanged(gear));
    EXPECT_EQ(m_information->lastModifiedBy, "bob");
    EXPECT_NE(m_information->lastModifiedDate, null_date);

    m_cloud.Script({}, Fault::Status(500));
    m_changes.RefreshExternalChanges({gear, shaft}, m_errors);
    EXPECT_THAT(m_errors, HasError());
    EXPECT_TRUE(IsChanged(gear));
}

TEST_F(RestDocuments, ACheckSumOtherThanTheDocumentsIsAChangeAPlaceholderToo)
{
    const DocumentPtr gear = Know(Add("gear.prt"));
    for (const ChecksumCase& row : kChecksumCases) {
        DocumentIdentifier::From(gear).SetFileCheckSum(row.own);
        Json reply = Json::parse(R"({"results": [{"data": {"attachments": [{"properties": {}}]}}]})");
        reply["results"][0]["data"]["attachments"][0]["properties"]["md5"] = row.latest;
        m_cloud.Script({.endpoint = "getDesignRevisions"}, Fault::WithJson(200, reply));

        m_changes.RefreshExternalChanges({gear}, m_errors);
        ASSERT_THAT(m_errors, IsClean());
        EXPECT_EQ(IsChanged(gear), row.changed) << row;
    }
}

TEST_F(RestDocuments, ARefreshWithoutOneResultForEachDocumentFillsNothingAndIsReported)
{
    const DocumentSet documents{Know(Add("gear.prt")), Know(Add("shaft.prt"))};
    const char* const oneResult = R"({"results": [{"data": {
        "revision": {"lockInfo": {"lockedAt": "1", "lockExpires": "2", "lockedBy": "bob"}},
        "attachments": [{"properties": {"md5": "other"}}]}}]})";

    for (const auto& [status, reply] : {std::pair{200, oneResult}, {200, "{}"}, {202, "{}"}}) {
        m_errors.Clear();
        m_cloud.Script({}, Fault::WithJson(status, Json::parse(reply)));
        m_changes.RefreshExternalChanges(documents, m_errors);
        EXPECT_THAT(List(m_errors), ElementsAre(Filed{"RefreshDesignRequestEntry", ErrorCode::Internal})) << reply;
    }
    for (const DocumentPtr& document : documents) {
        EXPECT_FALSE(IsChanged(document));
        EXPECT_EQ(DocumentIdentifier::From(document).GetLockedBy(), "");
    }
}

}  // namespace
}  // namespace Testing
