/*
 * Downloads files by ticket and follows the bytes from the cloud through the stream provider,
 * where a host may be waiting, to the file on disk. Building an entry opens the stream for its
 * path, unless the name is refused. Execute() fills and ends the stream, and FailDownload() or the
 * entry's destruction ends one that is still open. The local file is replaced only by a complete
 * download that matches what the document says of it. Several tests erase the provider's record
 * before they download to the same path again.
 */
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include <sys/resource.h>

#include "platform/model/DocumentIdentifier.h"
#include "platform/model/SessionManager.h"
#include "platform/system/Digest.h"
#include "platform/system/Files.h"
#include "platform/utilities/StagedFile.h"
#include "platform/utilities/StreamProvider.h"
#include "tests/requests/transfer/TransferTest.h"

namespace Testing {
namespace {

using Cirrel::Model::DocumentIdentifier;
using Cirrel::Session::SessionManager;

constexpr const char* kDownload = "downloadFileByTicket";
// Outcome() gives this back untouched while the stream is open, so it must differ from all host
// error codes.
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

    /// Runs the entry while a host waits for the design's file, and gives the code with which the download ended. The
    /// host must have been woken with that code: it does not change once a download has ended.
    int RunWatched(FileDownloadRequestEntry& entry)
    {
        // The caller has already built the entry, so the stream is open and the thread finds this
        // download whether it gets to wait before or after Execute().
        auto woken = std::async(std::launch::async, [this] {
            int code = kStillDownloading;
            m_provider.WaitForDownload(m_localPath, code);
            return code;
        });
        entry.Execute();
        entry.FailDownload();  // Lest a stream left open keep the host waiting.
        const int code = woken.get();
        EXPECT_EQ(Outcome(), code) << "The code changed after the host had read it";
        return Outcome();
    }

    // The folder may not exist before the first download, so it is made first. The temporary
    // stream is closed at the end of its statement, so the content is on disk when this returns.
    void WriteLocalFile(const std::string& content) const
    {
        std::filesystem::create_directories(CFI_split_filespec(m_localPath).directory.str());
        std::ofstream(m_localPath.str()) << content;
    }

    std::string LocalFile() const { return ReadFile(m_localPath.str()); }

    // The Base64 text of the 16 digest bytes, 24 characters long. This is the form in which the
    // entry compares checksums.
    static UString Md5Of(const std::string& content)
    {
        return System::Base64Encode(System::Md5(std::as_bytes(std::span(content))));
    }

    /// What the log says of a body that was too long; the most there is when it says nothing.
    static std::int64_t ReceivedAtLeast(const std::string& log)
    {
        const std::string said = "received at least ";
        const auto at = log.find(said);
        // The number ends at the first character that is no digit, so "received at least 70 bytes"
        // gives 70. The maximum makes a caller's upper bound fail when the log lacks the phrase.
        return at == std::string::npos ? INT64_MAX : std::stoll(log.substr(at + said.size()));
    }

    // The iterator promises no order, so a caller that expects more than one name must not rely on
    // it. The tests use this to show that no half-written file is left beside the real one.
    static std::vector<std::string> FilesIn(const UString& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.str())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    System::StreamProvider& m_provider = *System::StreamProvider::GetInstance();
    // The same object as m_document, so what a test sets here reaches the entries that are built
    // from the document.
    DocumentIdentifier& m_model = DocumentIdentifier::From(m_document);
};

TEST_F(DownloadTest, ContentArrivesByteForByte)
{
    // Exactly one part, one byte more, nothing at all, and several parts with a remainder.
    for (const std::size_t size : {kPartSize, kPartSize + 1, std::size_t{0}, 4 * kPartSize + 7}) {
        const std::string content = MakeContent(size);
        m_cloud.ChangeDesign(m_design.urn, content, "bob");
        m_provider.EraseDownload(m_localPath);

        FileDownloadRequestEntry(IdentifyWithTicket()).Execute();
        EXPECT_EQ(Outcome(), ErrorCode::None) << size;
        // Compared outside the macro, so that a failure does not print the whole content.
        EXPECT_TRUE(LocalFile() == content) << size;
    }
}

TEST_F(DownloadTest, ADocumentsTicketIsUsedAndAMissingOneIsAskedFor)
{
    // The downloaded file takes over this date: 1577934245 is the same moment in seconds since
    // 1970.
    m_model.SetDateModified("2020-01-02T03:04:05Z");
    FileDownloadRequestEntry(m_document).Execute();
    EXPECT_EQ(LocalFile(), "old");
    EXPECT_EQ(CFI_ask_file_dates(m_localPath).value().modified, 1577934245);

    m_provider.EraseDownload(m_localPath);
    m_model.SetDownloadTicket(IdentifyWithTicket().GetDownloadTicket());
    FileDownloadRequestEntry(m_document).Execute();
    EXPECT_EQ(Outcome(), ErrorCode::None);
    // Only the first download had to ask for a ticket. The second used the one set on the
    // document.
    EXPECT_EQ(m_cloud.Count("getDownloadTickets"), 1);
}

TEST_F(DownloadTest, WithoutSavingTheBytesReachOnlyTheProvider)
{
    FileDownloadRequestEntry entry(m_document);
    entry.SetSaveToDisk(false);
    entry.Execute();

    EXPECT_FALSE(CFI_is_file(m_localPath));
    // With no file on disk, the provider still holds the bytes for a host to read.
    const auto bytes = m_provider.OpenDownload(m_localPath);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*bytes), {}), "old");
}

TEST_F(DownloadTest, ASecondEntryLeavesTheFirstOnesStreamAlone)
{
    FileDownloadRequestEntry first(m_document);
    {
        // The first entry owns the stream for this path. The second one sends no request, and
        // neither its FailDownload() nor its destruction ends a stream that is not its own.
        FileDownloadRequestEntry second(m_document);
        second.Execute();
        second.FailDownload();
    }
    EXPECT_EQ(Outcome(), kStillDownloading);
    EXPECT_EQ(m_cloud.Count(), 0);

    first.Execute();
    // Does nothing to a download that has already ended, so the outcome stays a success.
    first.FailDownload();
    EXPECT_EQ(Outcome(), ErrorCode::None);
}

TEST_F(DownloadTest, ABrokenDownloadFailsAndKeepsTheLocalFile)
{
    // Bounds the stalled case below, which ends only when the client gives up.
    SessionManager::GetInstance()->GetClientConfiguration()->SetTimeout(std::chrono::milliseconds(500));
    WriteLocalFile("precious");

    struct Case {
        Fault fault;
        int status;
        int code;  ///< What the host is given.
    };
    // A 206 fails although it is in the success range, since it carries only a part. The cases
    // without a proper answer are logged as 598 and reach the host as FileNotFound, as a 404 does,
    // while the other statuses give TransferFailed.
    const Case cases[] = {
        {Fault::Status(404), 404, ErrorCode::FileNotFound},   {Fault::Status(500), 500, ErrorCode::TransferFailed},
        {Fault::Status(206), 206, ErrorCode::TransferFailed}, {Fault::Reset(), 598, ErrorCode::FileNotFound},
        {Fault::ShortBody(), 598, ErrorCode::FileNotFound},   {Fault::Stall(), 598, ErrorCode::FileNotFound},
    };
    for (const auto& [fault, status, code] : cases) {
        m_log.Clear();
        // Holds for as many requests as the entry may send, until it is released.
        const auto scripted = m_cloud.Script({.endpoint = kDownload, .times = kAlways}, fault);
        FileDownloadRequestEntry entry(IdentifyWithTicket());
        EXPECT_EQ(RunWatched(entry), code) << status;
        scripted.Release();

        EXPECT_EQ(LocalFile(), "precious");
        EXPECT_THAT(m_log.Text(), HasSubstr("failed for " + m_localPath.str() + ". Code: " + std::to_string(status)));
    }
}

TEST_F(DownloadTest, WithoutAUsableTicketTheStreamFails)
{
    const auto outcomeFor = [&](const auto& source) {
        FileDownloadRequestEntry entry(source);
        entry.Execute();
        // Read while the entry still exists, so the code comes from Execute() and not from the
        // entry's destruction.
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
    // Of the four attempts only one got as far as a request.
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
    // The ticket goes into the path as it is. Escaping it again would give a%2520b.
    FileDownloadRequestEntry(file).Execute();
    ASSERT_EQ(m_cloud.Count(), 1);
    EXPECT_EQ(m_cloud.Requests().at(0).target, "/dss/ticket/downloadFileByTicket/a%20b");
}

TEST_F(DownloadTest, AFileThatCannotBeWrittenOrPutInPlaceFailsAsATransfer)
{
    // More than is gathered before a write.
    m_cloud.ChangeDesign(m_design.urn, MakeContent(2 * System::CFI::StagedFile::kGatherSize), "bob");
    WriteLocalFile("precious");
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // Writes beyond four bytes now fail. The hard limit is kept, so that the soft one can be
    // raised again afterwards.
    const rlimit full{4, before.rlim_max};
    // The signal's default action would end the process. Ignored, it lets the write fail with an
    // error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    {
        FileDownloadRequestEntry entry(IdentifyWithTicket());
        setrlimit(RLIMIT_FSIZE, &full);
        const int code = RunWatched(entry);
        // The limit holds for the whole process, so it is set just before the run and lifted
        // before anything else is written.
        setrlimit(RLIMIT_FSIZE, &before);
        EXPECT_EQ(code, ErrorCode::TransferFailed) << "as on a full disk";
    }
    EXPECT_EQ(LocalFile(), "precious");
    EXPECT_THAT(FilesIn(CFI_split_filespec(m_localPath).directory), ElementsAre("gear.prt"));

    std::filesystem::remove(m_localPath.str());
    // A file cannot be renamed over a folder, so the download gets all its bytes and fails at the
    // last step. The inner folder shows afterwards that nothing was cleared away to make room.
    std::filesystem::create_directories(m_localPath.str() + "/in the way");
    m_provider.EraseDownload(m_localPath);
    FileDownloadRequestEntry entry(IdentifyWithTicket());
    EXPECT_EQ(RunWatched(entry), ErrorCode::TransferFailed) << "where a folder stands in the file's place";
    EXPECT_TRUE(std::filesystem::is_directory(m_localPath.str() + "/in the way"));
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
    // With the service flag on, Execute() logs and the exception comes out of the middle of it.
    System::SetLogSink([](std::string_view) { throw std::runtime_error("The log is full"); });
    EXPECT_THROW(entry.Execute(), std::runtime_error);
    System::SetLogSink(nullptr);
    // The entry is still alive here, so it was Execute() that ended the stream on its way out, not
    // the destructor.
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

    // Both ids come to 300 characters in a folder name, more than the 255 bytes that common Linux
    // file systems allow.
    for (const std::string& id : {escaped, plain}) {
        SCOPED_TRACE(id);
        const LocalCloud::Container project = m_cloud.AddProject(m_project.space, "Long", id);
        const LocalCloud::Design design = m_cloud.AddDesign(project, {.fileName = "gear.prt", .content = "long"});
        FileIdentifier file(MakeShared<ContextInfo>(project.space, project.id, project.type), "gear.prt");
        file.SetDownloadTicket(m_cloud.IssueDownloadTicket(design.master.urn));

        FileDownloadRequestEntry(file).Execute();
        // Asked by the file's own path, since it lies in another project than the fixture's file.
        ASSERT_EQ(Outcome(file.GetFilePath()), ErrorCode::None);
        EXPECT_EQ(ReadFile(file.GetFilePath().str()), "long");
    }
}

TEST_F(DownloadTest, AnUnsafeNameIsNotDownloaded)
{
    FileIdentifier file(m_context, "../gear.prt");
    // The ticket is a good one, so the name alone is what stops the download. No stream is opened
    // for it either.
    file.SetDownloadTicket(IdentifyWithTicket().GetDownloadTicket());
    FileDownloadRequestEntry entry(file);

    EXPECT_FALSE(m_provider.Downloading(file.GetFilePath()));
    entry.Execute();
    EXPECT_EQ(m_cloud.Count(), 0);
}

TEST_F(DownloadTest, OnlyTheFileThatTheDocumentDescribesIsTaken)
{
    using LocalCloud::BodyChange;
    // Zero cannot stand for an unknown length, because it is the true length of an empty document,
    // as in the last case.
    constexpr std::int64_t kUnknown = -1;
    // More pieces than are hashed at once.
    const std::string content = MakeContent(kPartSize + 1);
    // The body that BodyChange::OtherBytes sends. Its length is unchanged, so only the checksum
    // can tell it from the content.
    std::string inverted = content;
    for (char& byte : inverted) {
        byte = static_cast<char>(~byte);
    }
    m_cloud.ChangeDesign(m_design.urn, content, "bob");
    const std::int64_t size = std::ssize(content);
    const UString md5 = Md5Of(content);
    const std::string half = content.substr(0, content.size() / 2);

    struct Case {
        const char* what;
        std::optional<BodyChange> change;
        std::int64_t length;
        UString checksum;
        std::string failure;  ///< The check that the log names; empty where the download succeeds.
        std::string arrives = {};
    };
    const std::string expected = "length: expected " + std::to_string(size) + " bytes, received ";
    const std::string shortBy = expected + std::to_string(half.size());
    // Left without a number, because how much has arrived when the transfer is stopped is not
    // fixed. ReceivedAtLeast() reads it from the log.
    const std::string longBy = expected + "at least ";
    const std::string beyondEmpty = "length: expected 0 bytes, received at least ";
    const std::string otherMd5 = "MD5: expected " + md5.str() + ", received " + Md5Of(inverted).str();
    // Where both are known, a wrong length is named before a wrong checksum. A checksum in hex
    // does not fail the download, which leaves the length as the check. With nothing known, even
    // half the file is accepted.
    const Case cases[] = {
        {"the file", std::nullopt, size, md5, "", content},
        {"the file, only the checksum known", std::nullopt, kUnknown, md5, "", content},
        {"shorter", BodyChange::Half, size, md5, shortBy},
        {"shorter, only the length known", BodyChange::Half, size, "", shortBy},
        {"longer", BodyChange::Appended, size, md5, longBy},
        {"a Content-Length below the body", BodyChange::LengthBelow, size, md5, shortBy},
        {"other bytes", BodyChange::OtherBytes, size, md5, otherMd5},
        {"other bytes, only the checksum known", BodyChange::OtherBytes, kUnknown, md5, otherMd5},
        {"endless", BodyChange::Endless, size, md5, longBy},
        {"the file, with a placeholder checksum", std::nullopt, size, "PLACEHOLDER_CHECKSUM", "", content},
        {"the file, with a checksum in hex", std::nullopt, size, "d41d8cd98f00b204e9800998ecf8427e", "", content},
        {"shorter, nothing known", BodyChange::Half, kUnknown, "", "", half},
        {"endless, where the document is empty, only the length known", BodyChange::Endless, 0, "", beyondEmpty},
    };
    WriteLocalFile("precious");
    m_model.SetDownloadTicket(IdentifyWithTicket().GetDownloadTicket());
    for (const Case& test : cases) {
        // The description can come from the document that the entry is built from, or be handed to
        // an entry built from a file. Both must lead to the same checks.
        for (const bool fromDocument : {false, true}) {
            SCOPED_TRACE(std::string(test.what) + (fromDocument ? ", from the document" : ", from its file"));
            m_log.Clear();
            m_model.SetFileSize(test.length);
            m_model.SetFileCheckSum(test.checksum);
            // Declared outside the condition, so that the script stays in force for the run and
            // can be asked afterwards how often it fired.
            std::optional<LocalCloud::ScriptedFault> fault;
            if (test.change) fault = m_cloud.Script({.endpoint = kDownload}, Fault::Body(*test.change));

            m_provider.EraseDownload(m_localPath);
            if (fromDocument) {
                FileDownloadRequestEntry entry(m_document);
                RunWatched(entry);
            } else {
                FileDownloadRequestEntry entry(IdentifyWithTicket());
                entry.SetDocumentIdentifier(m_document);
                RunWatched(entry);
            }

            if (test.failure.empty()) {
                EXPECT_EQ(Outcome(), ErrorCode::None);
                EXPECT_TRUE(LocalFile() == test.arrives);
                // The success has replaced the file, so it is put back for the next round.
                WriteLocalFile("precious");
            } else {
                EXPECT_EQ(Outcome(), ErrorCode::FileNotFound);
                EXPECT_TRUE(LocalFile() == "precious");
                EXPECT_THAT(m_log.Text(), AllOf(HasSubstr("is not the file that the cloud described: " + test.failure),
                                                HasSubstr("failed for " + m_localPath.str())));
                // The check stops the transfer of a body that is too long, rather than reading on.
                if (test.failure == longBy || test.failure == beyondEmpty) {
                    // Even an endless body is cut off before twice the content's size. The bound
                    // uses that size also where the document is said to be empty.
                    EXPECT_LT(ReceivedAtLeast(m_log.Text()), 2 * size);
                }
            }
            EXPECT_THAT(FilesIn(CFI_split_filespec(m_localPath).directory), ElementsAre("gear.prt"));
            if (fault) {
                // A body that fails the check is not asked for a second time.
                EXPECT_EQ(fault->Fired(), 1);
                fault->Release();
            }
        }
    }
}

}  // namespace
}  // namespace Testing
