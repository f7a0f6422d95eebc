/*
 * Runs uploads and downloads in one process to check what concerns them together: no ticket or key
 * gets into the log, even when the cloud repeats one in an error, and the peak memory does not
 * follow the size of the file.
 */
#include <filesystem>
#include <string>

#include "platform/system/PropertyVault.h"
#include "tests/requests/transfer/TransferTest.h"

namespace Testing {
namespace {

using RoundTripTest = TransferTest;

// The kernel gives this peak in kB, so 204800 becomes 200. It never falls, so callers compare two
// readings.
std::size_t GetPeakResidentMiB()
{
    const std::string status = ReadFile("/proc/self/status");
    const std::string label = "VmHWM:";
    return std::stoul(status.substr(status.find(label) + label.size())) / 1024;
}

TEST_F(RoundTripTest, TheLogShowsNoTicketOrKey)
{
    System::SetDebugFlag(DebugFlag::kService);
    System::SetDebugFlag(DebugFlag::kFileUpload);
    System::PropertyVault::GetInstance()->SetValue("Borea::SessionKey", "the-session-key");

    FileDownloadRequestEntry(m_document).Execute();
    const auto info = DescribeFile(MakeContent(kPartSize + 1));
    // The answer repeats the ticket, so a message from the cloud must be masked as well.
    m_cloud.Script({}, Fault::WithJson(403, {{"message", "Bad ticket " + info->GetUploadTicket().str()}}));
    EXPECT_THAT(Upload(info), HasError());
    // Without a ticket, the second upload has to ask for one, which brings that answer into the
    // log too.
    info->SetUploadTicket("");
    EXPECT_THAT(Upload(info, m_document), IsClean());

    const std::string log = m_log.Text();
    // These show that the logging was on. Otherwise an empty log would pass the checks below.
    EXPECT_THAT(log, HasSubstr("GetDownloadTicket response:"));
    EXPECT_THAT(log, HasSubstr("GetUploadTicket response:"));
    EXPECT_THAT(log, HasSubstr("    Path: /dss/ticket/multipartUploadWithTicket/***\n    QueryString: ?json={"));
    EXPECT_THAT(log, HasSubstr("multipartUploadWithTicket ReadDataFn:\n           partIndex: 2\n           size: 1\n"));
    EXPECT_THAT(log, HasSubstr("[PDM::CloudService] uploadFileByTicket response:\n           Code: 204\n"));

    // Collected last, so that it includes the tickets issued during the transfers.
    auto secrets = m_cloud.Tickets();
    secrets.insert(secrets.end(), {m_user.secretKey, "the-session-key"});
    for (const std::string& secret : secrets) {
        EXPECT_THAT(log, Not(HasSubstr(secret)));
    }
}

TEST_F(RoundTripTest, MemoryDoesNotGrowWithTheFile)
{
    if (kSanitized) GTEST_SKIP() << "A sanitizer's shadow memory and quarantine would be measured too.";

    // The process holds the cloud too, and each of the ten connections has buffers on both sides.
    constexpr std::size_t kFileSize = 200 * kMiB;
    constexpr std::size_t kLimitMiB = 80;
    const auto info = DescribeFile("");
    // Grows the file on disk with zeros, so the test itself never holds its content.
    std::filesystem::resize_file(info->GetFilePath().str(), kFileSize);

    const std::size_t before = GetPeakResidentMiB();
    EXPECT_THAT(Upload(info), IsClean());
    FileDownloadRequestEntry(IdentifyWithTicket()).Execute();

    EXPECT_EQ(std::filesystem::file_size(m_localPath.str()), kFileSize);
    EXPECT_LT(GetPeakResidentMiB() - before, kLimitMiB);
}

}  // namespace
}  // namespace Testing
