/*
 * Checks the file helpers: taking paths apart, telling kinds of files, creating directories,
 * computing checksums and replacing a file's text. Tests that touch the disk work in a temporary
 * folder of their own. Operations report a status to compare with CFI_SUCCESS, while checksums and
 * dates come back as values that are false on failure. A helper class lowers the size limit for
 * files to provoke a failed write.
 */
#include <csignal>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "platform/system/Files.h"
#include "tests/support/TempFolder.h"

namespace Quor {
namespace {

using Testing::ReadFile;
using Testing::TempFolder;
using namespace std::string_literals;

TEST(Files, TakesPathsApart)
{
    const struct {
        UString path, directory, name, withoutExtension;
    } cases[] = {
        {"/a/b.c.prt", "/a", "b.c.prt", "/a/b.c"},
        {"/b.prt", "/", "b.prt", "/b"},
        {"b.prt", "", "b.prt", "b"},
        {"/a.d/b", "/a.d", "b", "/a.d/b"},
        {"/a/.project", "/a", ".project", "/a/.project"},
        {"/a/..", "/a", "..", "/a/.."},
        {"/a/", "/a", "", "/a/"},
        {"", "", "", ""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.path);
        EXPECT_EQ(CFI_split_filespec(each.path).directory, each.directory);
        EXPECT_EQ(CFI_split_filespec(each.path).name, each.name);
        // Merging has to undo splitting exactly: "/" and "b.prt" give no double slash, and "/a"
        // with an empty name gets its final slash back.
        EXPECT_EQ(CFI_merge_filespec(each.directory, each.name), each.path);
        // A dot in a folder's name, at the start of a name or in ".." begins no extension.
        EXPECT_EQ(CFI_remove_extension(each.path), each.withoutExtension);
    }
}

TEST(Files, APlainNameCannotLeaveItsFolder)
{
    for (const std::string& name : {""s, "."s, ".."s, "../a"s, "/a"s, "a\\b"s, "a\0b"s}) {
        EXPECT_FALSE(CFI_is_plain_name(name)) << name;
    }
    // Only the whole names "." and ".." are special, so a name may begin with two dots.
    EXPECT_TRUE(CFI_is_plain_name("..a b.prt"));
}

TEST(Files, TellsFilesFromDirectories)
{
    const TempFolder folder;
    // The folder is named like a part on purpose: what is on the disk decides before the extension
    // does. The file's extension is in capitals to show that case is ignored.
    const UString file = folder.Write("folder.prt/a.PRT", "12345");
    const UString directory = folder.Path("folder.prt");
    FileHeader header;

    EXPECT_EQ(CFI_get_file_type(file), FileType::Part);
    EXPECT_EQ(CFI_get_file_type(directory), FileType::Directory);
    // For a path that does not exist, the extension alone gives the type.
    EXPECT_EQ(CFI_get_file_type(CFI_add_extension(folder.Path("missing"), FileType::Jt)), FileType::Jt);
    EXPECT_EQ(CFI_get_file_type(folder.Path("missing.other")), FileType::Unknown);
    EXPECT_EQ(CFI_ask_file_exist(directory), CFI_SUCCESS);
    EXPECT_NE(CFI_ask_file_exist(folder.Path("missing")), CFI_SUCCESS);
    EXPECT_NE(CFI_ask_directory_exist(file), CFI_SUCCESS);
    EXPECT_NE(CFI_get_file_header(directory, header), CFI_SUCCESS);
    EXPECT_EQ(CFI_get_file_header(file, header), CFI_SUCCESS);
    EXPECT_EQ(header.length, 5);
}

TEST(Files, CreatesDirectoriesUnlessAFileIsInTheWay)
{
    const TempFolder folder;

    EXPECT_EQ(CFI_create_directory_path(folder.Path("a/b")), CFI_SUCCESS);
    // An existing directory and a trailing slash are no failure.
    EXPECT_EQ(CFI_create_directory_path(folder.Path("a/b/")), CFI_SUCCESS);
    EXPECT_EQ(CFI_ask_directory_exist(folder.Path("a/b")), CFI_SUCCESS);
    EXPECT_NE(CFI_create_directory_path(folder.Write("file", "")), CFI_SUCCESS);
}

TEST(Files, ChecksumCoversALargeFile)
{
    const TempFolder folder;
    // The last byte differs from the million before it, so a checksum that stopped early or lost
    // the final piece would not match.
    const std::string content = std::string(1'000'000, 'a') + "b";

    EXPECT_EQ(CFI_compute_checksum(folder.Write("large", content)), System::Md5(std::as_bytes(std::span(content))));
    EXPECT_FALSE(CFI_compute_checksum(folder.Path("missing")));
    EXPECT_FALSE(CFI_compute_checksum(folder.Path()));
}

/// Makes writes beyond `size` fail, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t size)
    {
        // Only the soft limit is lowered. The hard limit stays as it was, since an unprivileged
        // process could not raise it again.
        getrlimit(RLIMIT_FSIZE, &m_previous);
        const rlimit limit{size, m_previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit is lifted before the old handler returns, so that no write in between can
        // raise the signal under that handler.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_previous{};
    // Member initialisers run before the constructor's body, so the signal is ignored before the
    // limit applies. Otherwise an oversized write would end the process instead of returning an
    // error.
    void (*m_previousHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
};

TEST(Files, WriteLineReplacesAFileWhollyOrNotAtAll)
{
    const TempFolder folder;
    const std::string path = folder.Write("note", "a longer, older text");
    // The limit ends with this call, so the later checks run without it.
    const auto writeOnFullDisk = [&] {
        const FileSizeLimit limit(4);
        return CFI_write_line(path, "does not fit");
    };

    EXPECT_EQ(CFI_write_line(path, "new"), CFI_SUCCESS);
    EXPECT_NE(writeOnFullDisk(), CFI_SUCCESS);
    EXPECT_NE(CFI_write_line(folder.Path("missing/note"), "text"), CFI_SUCCESS);

    // The failed write of 12 characters against a limit of 4 bytes must leave the earlier text
    // whole.
    EXPECT_EQ(ReadFile(path), "new\n");
    // The one entry is the note itself, so neither the successful nor the failed writes left
    // another file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(Files, APathWithANulNamesNoFile)
{
    const TempFolder folder;
    const std::string real = folder.Write("real", "kept");
    // System calls stop reading a path at the NUL and would act on "real", so the helpers have to
    // refuse such a path themselves.
    const UString path = real + "\0.json"s;

    EXPECT_NE(CFI_ask_file_exist(path), CFI_SUCCESS);
    EXPECT_FALSE(CFI_ask_file_dates(path));
    EXPECT_FALSE(CFI_compute_checksum(path));
    EXPECT_NE(CFI_write_line(path, "lost"), CFI_SUCCESS);
    EXPECT_NE(CFI_create_directory_path(folder.Path("new\0er"s)), CFI_SUCCESS);
    EXPECT_EQ(ReadFile(real), "kept");
}

}  // namespace
}  // namespace Quor
