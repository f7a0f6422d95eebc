#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include <httplib.h>

#include "platform/model/DocumentIdentifier.h"
#include "platform/model/SessionManager.h"
#include "platform/system/Files.h"
#include "platform/utilities/StreamProvider.h"
#include "tests/requests/transfer/TransferTest.h"

namespace Testing {
namespace {

using Cirrel::Model::DocumentIdentifier;
using Cirrel::Session::SessionManager;

constexpr const char* kDownload = "downloadFileByTicket";
constexpr int kStillDownloading = -1;

class DownloadTest : public TransferTest {
protected:
    /// The host error code with which the download to the path has ended. It never blocks.
    int Outcome(const UString& path)
    {
        int code = kStillDownloading;
        if (!m_provider.Downloading(path)) m_provider.WaitForDownload(path, code);
        return code;
    }

    /// The same for the design's file.
    int Outcome() { return Outcome(m_localPath); }

    /// Downloads anew, as a design load does: the document is attached to an entry made from its file.
    int DownloadExpecting(std::int64_t size)
    {
        m_provider.EraseDownload(m_localPath);
        m_model.SetFileSize(size);
        FileDownloadRequestEntry entry(IdentifyWithTicket());
        entry.SetDocumentIdentifier(m_document);
        entry.Execute();
        return Outcome();
    }

    void WriteLocalFile(const std::string& content) const
    {
        std::filesystem::create_directories(CFI_split_filespec(m_localPath).directory.str());
        std::ofstream(m_localPath.str()) << content;
    }

    std::string LocalFile() const { return ReadFile(m_localPath.str()); }

    System::StreamProvider& m_provider = *System::StreamProvider::GetInstance();
    DocumentIdentifier& m_model = DocumentIdentifier::From(m_document);
};

TEST_F(DownloadTest, ContentArrivesByteForByte)
{
    for (const std::size_t size : {kPartSize, kPartSize + 1, std::size_t{0}, 4 * kPartSize + 7}) {
        const std::string content = MakeContent(size);
        m_cloud.ChangeDesign(m_design.urn, content, "bob");
        m_provider.EraseDownload(m_localPath);

        FileDownloadRequestEntry(IdentifyWithTicket()).Execute();
        EXPECT_EQ(Outcome(), ErrorCode::None) << size;
        EXPECT_TRUE(LocalFile() == content) << size;
    }
}

TEST_F(DownloadTest, ADocumentsTicketIsUsedAndAMissingOneIsAskedFor)
{
    m_model.SetDateModified("2020-01-02T03:04:05Z");
    FileDownloadRequestEntry(m_document).Execute();
    EXPECT_EQ(LocalFile(), "old");
    EXPECT_EQ(CFI_ask_file_dates(m_localPath).value().modified, 1577934245);

    m_provider.EraseDownload(m_localPath);
    m_model.SetDownloadTicket(IdentifyWithTicket().GetDownloadTicket());
    FileDownloadRequestEntry(m_document).Execute();
    EXPECT_EQ(Outcome(), ErrorCode::None);
    EXPECT_EQ(m_cloud.Count("getDownloadTickets"), 1);
}

TEST_F(DownloadTest, WithoutSavingTheBytesReachOnlyTheProvider)
{
    FileDownloadRequestEntry entry(m_document);
    entry.SetSaveToDisk(false);
    entry.Execute();

    EXPECT_FALSE(CFI_is_file(m_localPath));
    const auto bytes = m_provider.OpenDownload(m_localPath);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*bytes), {}), "old");
}

TEST_F(DownloadTest, ASecondEntryLeavesTheFirstOnesStreamAlone)
{
    FileDownloadRequestEntry first(m_document);
    {
        FileDownloadRequestEntry second(m_document);
        second.Execute();
        second.FailDownload();
    }
    EXPECT_EQ(Outcome(), kStillDownloading);
    EXPECT_EQ(m_cloud.Count(), 0);

    first.Execute();
    first.FailDownload();
    EXPECT_EQ(Outcome(), ErrorCode::None);
}

TEST_F(DownloadTest, ABrokenDownloadFailsAndKeepsTheLocalFile)
{
    SessionManager::GetInstance()->GetClientConfiguration()->SetTimeout(std::chrono::milliseconds(500));
    WriteLocalFile("precious");

    const std::pair<Fault, int> cases[] = {{Fault::Status(404), 404}, {Fault::Status(500), 500},
                                           {Fault::Status(206), 206}, {Fault::Reset(), 598},
                                           {Fault::ShortBody(), 598}, {Fault::Stall(), 598}};
    for (const auto& [fault, status] : cases) {
        m_log.Clear();
        const auto scripted = m_cloud.Script({.endpoint = kDownload, .times = kAlways}, fault);
        FileDownloadRequestEntry entry(IdentifyWithTicket());
        entry.Execute();
        scripted.Release();

        EXPECT_EQ(Outcome(), ErrorCode::FileNotFound) << status;
        EXPECT_EQ(LocalFile(), "precious");
        EXPECT_THAT(m_log.Text(), HasSubstr("failed for " + m_localPath.str() + ". Code: " + std::to_string(status)));
    }
}

TEST_F(DownloadTest, WithoutAUsableTicketTheStreamFails)
{
    const auto outcomeFor = [&](const auto& source) {
        FileDownloadRequestEntry entry(source);
        entry.Execute();
        return Outcome();
    };
    FileIdentifier file(m_context, "gear.prt");
    EXPECT_EQ(outcomeFor(file), ErrorCode::FileNotFound);

    file.SetDownloadTicket("..");
    EXPECT_EQ(outcomeFor(file), ErrorCode::FileNotFound);

    m_model.SetDocumentConsistencyStamp("stale");
    EXPECT_EQ(outcomeFor(m_document), ErrorCode::FileNotFound);

    SessionManager::GetInstance()->ClearSessionInfo();
    EXPECT_EQ(outcomeFor(m_document), ErrorCode::FileNotFound);
    EXPECT_EQ(m_cloud.Count(), 1);
}

TEST_F(DownloadTest, ATicketThatDecodesToADotSegmentOrANulIsNotUsed)
{
    FileIdentifier file(m_context, "gear.prt");
    for (const char* ticket : kDecodedUnsafe) {
        file.SetDownloadTicket(ticket);
        FileDownloadRequestEntry(file).Execute();
        EXPECT_EQ(Outcome(), ErrorCode::FileNotFound) << ticket;
    }
    EXPECT_EQ(m_cloud.Count(), 0);

    file.SetDownloadTicket("a%20b");
    FileDownloadRequestEntry(file).Execute();
    ASSERT_EQ(m_cloud.Count(), 1);
    EXPECT_EQ(m_cloud.Requests().at(0).target, "/dss/ticket/downloadFileByTicket/a%20b");
}

TEST_F(DownloadTest, AFileThatCannotBeSavedFails)
{
    std::filesystem::create_directories(m_localPath.str() + "/in the way");
    EXPECT_EQ(DownloadExpecting(3), ErrorCode::FileNotFound);
}

TEST_F(DownloadTest, AnEntryThatNeverRunsOrThrowsFailsItsStream)
{
    {
        const FileDownloadRequestEntry neverRun(m_document);
        EXPECT_EQ(Outcome(), kStillDownloading);
    }
    EXPECT_EQ(Outcome(), ErrorCode::FileNotFound);

    FileDownloadRequestEntry entry(m_document);
    System::SetDebugFlag(DebugFlag::kService);
    System::SetLogSink([](std::string_view) { throw std::runtime_error("The log is full"); });
    EXPECT_THROW(entry.Execute(), std::runtime_error);
    System::SetLogSink(nullptr);
    EXPECT_EQ(Outcome(), ErrorCode::FileNotFound);
}

TEST_F(DownloadTest, AContainerWhoseIdIsTooLongForAFolderNameGetsItsFiles)
{
    std::string escaped;
    for (int i = 0; i < 50; ++i) {
        escaped += "é";  // 100 bytes, each escaped to three in a folder name.
    }
    // None escaped: the folder name is cut to the longest prefix that leaves room for the digest.
    const std::string plain(300, 'a');

    for (const std::string& id : {escaped, plain}) {
        SCOPED_TRACE(id);
        const LocalCloud::Container project = m_cloud.AddProject(m_project.space, "Long", id);
        const LocalCloud::Design design = m_cloud.AddDesign(project, {.fileName = "gear.prt", .content = "long"});
        FileIdentifier file(MakeShared<ContextInfo>(project.space, project.id, project.type), "gear.prt");
        file.SetDownloadTicket(m_cloud.IssueDownloadTicket(design.master.urn));

        FileDownloadRequestEntry(file).Execute();
        ASSERT_EQ(Outcome(file.GetFilePath()), ErrorCode::None);
        EXPECT_EQ(ReadFile(file.GetFilePath().str()), "long");
    }
}

TEST_F(DownloadTest, AnUnsafeNameIsNotDownloaded)
{
    FileIdentifier file(m_context, "../gear.prt");
    file.SetDownloadTicket(IdentifyWithTicket().GetDownloadTicket());
    FileDownloadRequestEntry entry(file);

    EXPECT_FALSE(m_provider.Downloading(file.GetFilePath()));
    entry.Execute();
    EXPECT_EQ(m_cloud.Count(), 0);
}

TEST_F(DownloadTest, TheDocumentsSizeCountsOnlyWhenTheServiceNamesNone)
{
    EXPECT_EQ(DownloadExpecting(1000), ErrorCode::None);

    httplib::Server unmeasured;
    unmeasured.Get(".*", [](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("application/prt", [](std::size_t, httplib::DataSink& sink) {
            sink.write("newer", 5);
            sink.done();
            return true;
        });
    });
    unmeasured.set_keep_alive_max_count(1);
    const int port = unmeasured.bind_to_any_port("127.0.0.1");
    const std::jthread server([&] { unmeasured.listen_after_bind(); });
    SessionManager::GetInstance()->GetClientConfiguration()->SetFileServiceHost("http://127.0.0.1:" +
                                                                                std::to_string(port));

    EXPECT_EQ(DownloadExpecting(1000), ErrorCode::FileNotFound);
    EXPECT_EQ(LocalFile(), "old");
    EXPECT_EQ(DownloadExpecting(5), ErrorCode::None);
    EXPECT_EQ(LocalFile(), "newer");
    unmeasured.stop();
}

}  // namespace
}  // namespace Testing
