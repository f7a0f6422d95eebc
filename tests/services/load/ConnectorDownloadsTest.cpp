/*
 * Runs the part service against a scripted connector and checks downloads, attachments, the
 * availability of files and container references. A download asks for the latest version and then
 * reads the status of the resulting task until it ends or a limit is reached; failures are left in
 * the error object that the caller passes in. Each test starts with a local file whose content
 * differs from what the connector holds for it.
 */
#include <filesystem>

#include "platform/model/DocumentIdentifier.h"
#include "tests/support/module/ConnectorTest.h"

namespace Testing {
namespace {

using namespace testing;
using LocalConnector::ErrorReply;

constexpr auto kDownloadLatest = "DOWNLOADLATESTVERSION";
constexpr auto kTaskStatus = "GETTASKSTATUS";

class ConnectorDownloads : public ConnectorTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp only returns from there, so without this check the
        // lines below would run on a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(ConnectorTest::SetUp());
        m_gear = SeedDocument("gear.prt", "old");
        m_path = m_gear->GetFilePath().str();
        // The change follows the seeding, so the disk has "old" and the connector "new", and
        // reading "new" from the file proves a transfer.
        m_connector.ChangeDesign(m_path, {.content = "new"});
    }

    /// Has the next download answered with this status for the gear.
    void ScriptDownload(int status, const std::string& taskId)
    {
        // The path goes into the JSON text as it is, so it must not contain quotes or backslashes.
        m_connector.ScriptReply(kDownloadLatest, R"({"IdentifierToDownloadStatus": [{"Key": ")" + m_path +
                                                     R"(", "Value": )" + std::to_string(status) + R"(}], "TaskId": ")" +
                                                     taskId + R"("})");
    }

    Cloud::IBasicPartService& m_service = *m_factory.GetBasicPartService();
    DocumentPtr m_gear;
    std::string m_path;
};

TEST_F(ConnectorDownloads, WaitForTheLatestVersionThroughAFailedStatusRead)
{
    m_service.DownloadLatestVersions({}, m_errors);
    EXPECT_THAT(m_connector.Received(), IsEmpty());
    m_connector.SetTaskLength(2);
    m_connector.ScriptReply(kTaskStatus, ErrorReply(LocalConnector::ErrorCode::Offline));

    m_service.DownloadLatestVersions({m_gear}, m_errors);

    EXPECT_THAT(m_errors, IsClean());
    EXPECT_EQ(ReadFile(m_path), "new");
    // The failed status read costs one more wait but does not end the polling: 1 failed read and a
    // task length of 2 give three sleeps of 500.
    EXPECT_THAT(m_clock.Sleeps(), ElementsAre(500, 500, 500));
}

TEST_F(ConnectorDownloads, ReportATimeOut)
{
    const DocumentPtr pin = SeedDocument("pin.prt");
    m_connector.SetTaskLength(LocalConnector::kNeverFinish);

    m_service.DownloadLatestVersions({m_gear, pin}, m_errors);

    EXPECT_THAT(m_errors.GetErrorStringIdentifiers(Severity::Error), ElementsAre(m_path, pin->GetFilePath()));
    // The limit applies to each document by itself, so two of them cost 420 status reads.
    EXPECT_EQ(m_connector.Count(kTaskStatus), 2 * 210);
    EXPECT_THAT(m_log.Text(), HasSubstr("Download latest versions task reached timeout 210."));
}

TEST_F(ConnectorDownloads, ReportADownloadThatFailedOrCannotBeFollowed)
{
    // Status 0 is a failed download; status 1 is accepted but comes without a task id to poll.
    // Both are reported as a failed transfer, and neither leads to a status read.
    for (const auto& [status, line] : {std::pair{0, "Download latest versions failed for"}, {1, "!taskId.empty()"}}) {
        OperationError errors;
        ScriptDownload(status, "");

        m_service.DownloadLatestVersions({m_gear}, errors);

        EXPECT_THAT(List(errors), ElementsAre(Filed{m_path, ErrorCode::TransferFailed}));
        EXPECT_THAT(m_log.Text(), HasSubstr(line));
    }
    EXPECT_EQ(m_connector.Count(kTaskStatus), 0);
}

TEST_F(ConnectorDownloads, ReportATaskThatEndsInFailure)
{
    // Nothing can be written in the place of a folder.
    std::filesystem::remove(m_path);
    std::filesystem::create_directory(m_path);
    m_connector.SetTaskLength(1);

    m_service.DownloadLatestVersions({m_gear}, m_errors);

    EXPECT_EQ(m_connector.Count(kTaskStatus), 1);
    EXPECT_THAT(m_errors, HasError());
}

TEST_F(ConnectorDownloads, ListAndFetchAttachmentsButNeverOutOfTheDesignsFolder)
{
    m_connector.AddAttachment(m_path, {.fileName = "notes.txt", .content = "oil it"});
    // These names climb out of the folder, are absolute, contain a backslash or are empty. Each is
    // dropped from the list, so only notes.txt is left.
    for (const char* name : {"../evil.txt", "/tmp/evil.txt", "..", "a\\b.txt", ""}) {
        m_connector.AddAttachment(m_path, {.fileName = name});
    }

    const Documents attachments = m_service.ListAssociatedDocuments(m_gear);

    ASSERT_THAT(attachments, SizeIs(1));
    EXPECT_THAT(m_log.Text(), HasSubstr("../evil.txt"));
    EXPECT_THAT(Cirrel::Model::DocumentIdentifier::From(attachments[0]).GetProperties(ObjectType::Document),
                IsSupersetOf(PropertyMap{{"AttachmentType", {"References"}}, {"DownloadStatus", {"0"}}}));
    EXPECT_EQ(m_service.DownloadAssociatedDocuments(m_gear, attachments), 0);
    EXPECT_EQ(ReadFile(attachments[0]->GetFilePath().str()), "oil it");
}

TEST_F(ConnectorDownloads, RefuseToAskForNoAttachments)
{
    EXPECT_THAT(m_service.ListAssociatedDocuments(nullptr), IsEmpty());
    // Refusals return -1, where a successful download returns 0, and they happen before anything
    // is sent.
    EXPECT_EQ(m_service.DownloadAssociatedDocuments(m_gear, {}), -1);
    EXPECT_EQ(m_service.DownloadAssociatedDocuments(nullptr, {m_gear}), -1);
    EXPECT_THAT(m_connector.Received(), IsEmpty());
}

TEST_F(ConnectorDownloads, CountAFileAsAvailableWhileItIsOnDisk)
{
    std::vector<FilePtr> files;
    // The connector holds newer content by now, but being on disk is enough for the file to count
    // as available.
    EXPECT_TRUE(m_service.EnsureFileDownloaded(FileIdentifier(m_path), files));
    EXPECT_EQ(files.at(0)->GetFilePath(), m_path);

    std::filesystem::remove(m_path);
    EXPECT_FALSE(m_service.EnsureFileDownloaded(FileIdentifier(m_path), files));
}

TEST_F(ConnectorDownloads, ReferenceADesignFromAnotherContainer)
{
    const LocalConnector::Design design = m_connector.GetDesign(m_path);
    const std::string home = m_connector.HomeFolder();

    m_service.AddContainerReference({design.containerId, LocalConnector::kHomeId, home, design.revisionUrn}, m_errors);
    EXPECT_THAT(m_errors, IsClean());
    EXPECT_THAT(m_connector.References(),
                ElementsAre(LocalConnector::Reference{m_path, LocalConnector::kHomeId, home}));

    // The error object was clean up to here, so an error in it can only stem from the unknown
    // revision.
    m_service.AddContainerReference({design.containerId, LocalConnector::kHomeId, home, "unknown"}, m_errors);
    EXPECT_THAT(m_errors, HasError());
}

}  // namespace
}  // namespace Testing
