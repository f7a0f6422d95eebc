/*
 * Checks when a file is fetched from the cloud and when the copy on disk is good enough. An absent
 * file or one older than its design is fetched, while a newer one is kept. The tests tell these
 * outcomes apart by the number of downloads and the content on disk.
 */
#include <chrono>
#include <filesystem>

#include "tests/services/load/RestLoadFixture.h"

namespace Testing {
namespace {

using namespace testing;

class RestDownloads : public RestLoadFixture {
protected:
    // m_path is set before this body runs, so FileOf has to work for a file that is not seeded
    // yet.
    RestDownloads() { Seed({{"top.prt", {}}}); }

    bool Ensure(const std::string& name = "top.prt") { return m_service.EnsureFileDownloaded(FileOf(name), m_files); }

    const std::string m_path = FileOf("top.prt").GetFilePath().str();
    std::vector<FilePtr> m_files;
};

TEST_F(RestDownloads, FetchAFileAgainOnlyWhenItIsStaleOrGone)
{
    ASSERT_TRUE(Ensure());
    EXPECT_EQ(m_files.at(0)->GetFilePath(), m_path);
    EXPECT_EQ(m_files.at(0)->GetContextInfo(), m_context);
    EXPECT_TRUE(Ensure());
    EXPECT_EQ(m_cloud.Count(kDownload), 1);

    // One second is enough to make the file older than its design and so stale.
    std::filesystem::last_write_time(m_path, std::filesystem::last_write_time(m_path) - std::chrono::seconds(1));
    EXPECT_TRUE(Ensure());
    EXPECT_EQ(m_cloud.Count(kDownload), 2);

    std::filesystem::remove(m_path);
    EXPECT_TRUE(Ensure());
    EXPECT_EQ(ReadFile(m_path), "top.prt");
}

TEST_F(RestDownloads, DoNotWaitForTheReplacementOfAnExistingFile)
{
    ASSERT_TRUE(Ensure());
    m_streams.EraseDownload(m_path);
    const auto held = m_cloud.Script({.endpoint = kDownload}, Fault::Hold());
    m_factory.GetCoreService()->DownloadFiles(/*saveToDisk=*/true, {KnowTop()});
    ASSERT_TRUE(held.WaitUntilFired());

    // The transfer is still held, so a call that waited for it would not return.
    EXPECT_TRUE(Ensure());
    EXPECT_TRUE(m_streams.Downloading(m_path));
    held.Release();
}

TEST_F(RestDownloads, KeepAWorkingCopyThatIsNewerThanTheDesign)
{
    const std::string workingCopy = KnowAsSaved("top.prt")->GetFilePath().str();
    // The copy is now a minute newer than before, and fetching the design would destroy its edits.
    std::filesystem::last_write_time(workingCopy,
                                     std::filesystem::last_write_time(workingCopy) + std::chrono::minutes(1));

    EXPECT_TRUE(Ensure(workingCopy));
    EXPECT_EQ(ReadFile(workingCopy), "edits");
}

TEST_F(RestDownloads, FailForAnUnknownFileAndABrokenTransfer)
{
    m_cloud.Script({.endpoint = kDownload}, Fault::ShortBody());

    EXPECT_FALSE(Ensure("lost.prt"));
    // The unknown file fails at the lookup and top.prt at its cut-off transfer; neither adds to
    // m_files.
    EXPECT_FALSE(Ensure());

    EXPECT_THAT(m_files, IsEmpty());
    EXPECT_THAT(m_log.Text(), AllOf(HasSubstr("Could not find document for lost.prt"),
                                    HasSubstr("Failed to download file for top.prt")));
}

}  // namespace
}  // namespace Testing
