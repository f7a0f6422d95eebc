/*
 * Follows downloads from their first byte to the file in place, through the process's single
 * StreamProvider. Start registers a stream under its target and writes to it; Save checks it, has
 * the provider put the file in place, and then completes the stream, which releases those in Wait.
 * Files shows what lies in the test's folder, so leftovers are noticed. The Staging tests repeat
 * the cases in which a process dies or exits, once for each way of staging a file. The provider
 * outlives a test, so each test works in a temporary folder of its own.
 */
#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/system/Callbacks.h"
#include "platform/system/Error.h"
#include "platform/system/Files.h"
#include "platform/utilities/StagedFile.h"
#include "platform/utilities/StreamProvider.h"
#include "tests/support/Isolation.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define CIRREL_SANITIZED_HEAP
// The sanitizer's allocator, which replaces the library's. GCC does not ship the header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace Quor::System {
namespace {

namespace fs = std::filesystem;
using CFI::DownloadState;
using CFI::LockBytesWriteStream;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using Testing::ReadFile;
using testing::StartsWith;
using StreamPtr = Memory::SharedPtr<LockBytesWriteStream>;

bool Write(const StreamPtr& stream, const std::string& bytes)
{
    // A short count means that the stream refused bytes. A full count does not prove that they
    // reached the disk, since small writes may be gathered first.
    return stream->sputn(bytes.data(), std::ssize(bytes)) == std::ssize(bytes);
}

std::string HostName()
{
    // Zeroed, and one byte longer than gethostname is told, so the name is terminated even if it
    // was cut.
    std::array<char, 256> name{};
    gethostname(name.data(), name.size() - 1);
    return name.data();
}

/// Whether a file staged in the folder has no name while it is written.
bool HasUnnamedFiles(const std::string& folder)
{
    if (!fs::is_directory("/proc/self/fd")) return false;
    // O_TMPFILE creates a file without a name, which vanishes on closing. File systems that lack
    // the feature make the call fail.
    const int descriptor = open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
    return descriptor >= 0 && close(descriptor) == 0;
}

std::ptrdiff_t CountDescriptors()
{
    // Includes the descriptor that the listing itself opens. It is there in every count, so the
    // difference between two counts is right.
    return std::distance(fs::directory_iterator("/proc/self/fd"), {});
}

/// What the process has allocated and not yet freed.
std::ptrdiff_t CountAllocatedBytes()
{
#ifdef CIRREL_SANITIZED_HEAP
    return static_cast<std::ptrdiff_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks are mapped outside the heap and appear only in the second number, so a big
    // buffer could be missed without it.
    return static_cast<std::ptrdiff_t>(heap.uordblks + heap.hblkhd);
#endif
}

/// Records that the test cannot have its setting here, for `why`: a skip, or a failure where the setting is required.
/// The test must return.
void Unavailable(const std::string& why)
{
    // The variable's presence decides, whatever its value. FAIL and GTEST_SKIP return from this
    // function only, not from the caller.
    if (std::getenv("CIRREL_REQUIRE_ISOLATION") != nullptr) FAIL() << why;
    GTEST_SKIP() << why;
}

class Streams : public testing::Test {
protected:
    StreamPtr Start(const std::string& target, const std::string& bytes = "")
    {
        auto stream = Memory::MakeShared<LockBytesWriteStream>(target);
        // Registered before the first byte, so waiters can find the stream while it is being
        // written.
        provider.AddStream(target, stream);
        if (!bytes.empty()) Write(stream, bytes);
        return stream;
    }

    /// Ends a download as its writer does, except that it completes the stream whatever happens.
    bool Save(const StreamPtr& stream, const std::string& target)
    {
        // SaveStream takes a target, not a stream, so it acts on whatever stream is registered
        // there now. It is not called if this stream fails its own check.
        const bool saved = stream->VerifySuccess() && provider.SaveStream(target);
        // Comes after the save because it wakes the waiters, who expect the file to be in place.
        stream->SetDownloadState(DownloadState::Complete);
        return saved;
    }

    std::pair<bool, int> Wait(const std::string& target)
    {
        int code = -1;
        const bool available = provider.WaitForDownload(target, code);
        return {available, code};
    }

    std::string Downloaded(const std::string& target)
    {
        const auto bytes = provider.OpenDownload(target);
        // The marker tells a download that is not there from an empty one, which gives "".
        return bytes ? std::string(std::istreambuf_iterator<char>(*bytes), {}) : "(none)";
    }

    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        // Looks into subfolders but returns bare names. The order of a listing is unspecified, so
        // tests that expect several names compare them unordered.
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
            if (entry.is_regular_file()) names.push_back(entry.path().filename());
        }
        return names;
    }

    StreamProvider& provider = *StreamProvider::GetInstance();
    const Testing::TempFolder folder;
    // Initialised from `folder`, which must stay declared before it. The "cache" folder does not
    // exist until a test or a download makes it.
    const std::string path = folder.Path("cache/a.prt");
};

TEST_F(Streams, TheHostsInterfaceIsPublishedFromTheStart)
{
    EXPECT_EQ(LibraryCallbackRegistrant::GetInterface<IStreamProvider>(), &provider);
}

TEST_F(Streams, AWaiterFindsTheSavedFileInPlace)
{
    constexpr std::time_t kModified = 1'700'000'000;
    folder.Write("cache/a.prt", "old");
    const StreamPtr stream = Start(path);
    // Reads the file as soon as Wait returns, so it would see "old" if it were woken before the
    // new file was in place.
    auto waiter = std::async(std::launch::async, [&] { return Wait(path).first ? ReadFile(path) : "(failed)"; });

    stream->SetTotalSize(4);
    // The time is given in milliseconds. The extra 999 must be dropped, not rounded up to the next
    // second.
    stream->SetModifiedTime(kModified * 1000 + 999);
    std::ostream(stream.get()).write("new", 3).put('!');
    EXPECT_EQ(ReadFile(path), "old");
    ASSERT_TRUE(provider.SaveStream(path));
    // Saving alone does not end the download; only the state set below does.
    EXPECT_TRUE(provider.Downloading(path));
    EXPECT_FALSE(provider.Downloaded(path));
    stream->SetDownloadState(DownloadState::Complete);

    EXPECT_EQ(waiter.get(), "new!");
    EXPECT_FALSE(provider.Downloading(path));
    EXPECT_TRUE(provider.Downloaded(path));
    EXPECT_EQ(Downloaded(path), "new!");
    EXPECT_EQ(CFI_ask_file_dates(path)->modified, kModified);
    EXPECT_THAT(Files(), ElementsAre("a.prt"));
}

TEST_F(Streams, AnEmptyDownloadIsAFile)
{
    // No byte is ever written, so the save itself has to bring the file into being.
    EXPECT_TRUE(Save(Start(path), path));
    EXPECT_EQ(ReadFile(path), "");
    EXPECT_EQ(Downloaded(path), "");
}

TEST_F(Streams, AFailedStreamWakesItsWaitersForGoodWithItsFirstCodeAndCanBeReplaced)
{
    const StreamPtr failed = Start(path, "half");
    auto waiter = std::async(std::launch::async, [&] { return Wait(path); });
    failed->SetDownloadError(ErrorCode::TransferFailed);
    EXPECT_THAT(waiter.get(), Pair(false, ErrorCode::TransferFailed));

    // What fails it again, as its writer may, changes nothing that a waiter has read.
    failed->SetDownloadError(ErrorCode::FileNotFound);
    EXPECT_FALSE(Write(failed, "more"));
    // Save also marks the failed stream complete, which must not turn it into a success for later
    // waiters.
    EXPECT_FALSE(Save(failed, path));
    EXPECT_THAT(Wait(path), Pair(false, ErrorCode::TransferFailed));
    EXPECT_FALSE(provider.Downloading(path) || provider.Downloaded(path));
    EXPECT_THAT(Files(), IsEmpty());

    EXPECT_TRUE(Save(Start(path, "whole"), path));
    EXPECT_THAT(Wait(path), Pair(true, ErrorCode::None));
    EXPECT_EQ(ReadFile(path), "whole");
}

TEST_F(Streams, ABodyOfTheWrongLengthNeverReplacesAGoodFile)
{
    folder.Write("cache/a.prt", "good");
    // The lengths are 0, 3 and 6 against an announced 5: nothing, too little and too much.
    for (const char* body : {"", "123", "123456"}) {
        const StreamPtr stream = Start(path, body);
        stream->SetTotalSize(5);
        // Called without VerifySuccess first, so the provider has to refuse a wrong length by
        // itself.
        EXPECT_FALSE(provider.SaveStream(path)) << body;
        EXPECT_FALSE(Save(stream, path)) << body;
        EXPECT_FALSE(Wait(path).first) << body;
    }
    EXPECT_EQ(ReadFile(path), "good");
    EXPECT_THAT(Files(), ElementsAre("a.prt"));
}

TEST_F(Streams, TheWriterOfAForgottenStreamCannotSaveItsUnfinishedSuccessor)
{
    folder.Write("cache/a.prt", "good");
    const StreamPtr forgotten = Start(path, "first");
    provider.EraseDownload(path);
    const StreamPtr successor = Start(path);

    // The provider finds the successor under this path, still empty and unfinished, and must not
    // save it on the word of the old writer. Completing the old stream must not close the
    // successor either, which goes on to write "second".
    EXPECT_FALSE(Save(forgotten, path));
    EXPECT_EQ(ReadFile(path), "good");

    Write(successor, "second");
    EXPECT_TRUE(Save(successor, path));
    EXPECT_EQ(ReadFile(path), "second");
}

TEST_F(Streams, AFullDiskFailsTheWriteOrTheCheckAndTheStream)
{
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // Lowers only the soft limit, so the process may raise it again without privileges.
    const rlimit fourBytes{4, before.rlim_max};
    // Writing past the limit raises SIGXFSZ, which would kill the process. Ignored, it leaves
    // write to fail with an error, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    const StreamPtr gathered = Start(path);
    const StreamPtr large = Start(path + ".large");

    // The limit holds for the whole process, including anything the test framework writes to a
    // file. The results are therefore kept and checked after it is lifted.
    setrlimit(RLIMIT_FSIZE, &fourBytes);
    Write(gathered, "more than four");
    const bool verified = gathered->VerifySuccess();
    // A piece of the full gathering size is written out at once and fails there, while the 14
    // bytes above may be held back until the check.
    const bool written = Write(large, std::string(CFI::StagedFile::kGatherSize, 'x'));
    setrlimit(RLIMIT_FSIZE, &before);

    // A stream that passed its check would be open still, and never end the waits below.
    ASSERT_FALSE(verified);
    EXPECT_FALSE(written);
    ASSERT_FALSE(large->VerifySuccess());
    EXPECT_THAT(Wait(path), Pair(false, ErrorCode::TransferFailed));
    EXPECT_THAT(Wait(path + ".large"), Pair(false, ErrorCode::TransferFailed));
    EXPECT_THAT(Files(), IsEmpty());
}

TEST_F(Streams, WritesOfAnySizeArriveWholeAndInOrder)
{
    constexpr std::size_t kGather = CFI::StagedFile::kGatherSize;
    // Sizes just below, at and just above the gathering size meet the edges where bytes are held
    // back or written through.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{16'384}, kGather - 1, kGather, kGather + 1}) {
        std::string bytes;
        // Counts up as "0,1,2," and so on, so a lost, repeated or swapped piece changes the text.
        // The length spans more than two gatherings.
        for (std::size_t i = 0; bytes.size() < 2 * kGather + 3; ++i)
            bytes += std::to_string(i) + ',';
        const StreamPtr stream = Start(path);
        for (std::size_t offset = 0; offset < bytes.size(); offset += piece) {
            ASSERT_TRUE(Write(stream, bytes.substr(offset, piece))) << piece;
        }
        ASSERT_TRUE(Save(stream, path)) << piece;
        EXPECT_TRUE(ReadFile(path) == bytes) << piece;
    }
}

TEST_F(Streams, ATargetThatCannotBeWrittenFailsTheStream)
{
    // Puts the temporary directory inside the watched folder, so a file staged there would appear
    // in Files.
    const Testing::ScopedEnvironment temporaryFiles("TMPDIR", folder.Path());
    const std::string file = folder.Write("folder/file", "");

    // An empty path, a path below a regular file, and a path that is already a directory.
    for (const std::string& target : {std::string(), file + "/a.prt", folder.Path("folder")}) {
        EXPECT_FALSE(Save(Start(target, "bytes"), target)) << target;
        EXPECT_FALSE(Wait(target).first) << target;
    }
    EXPECT_THAT(Files(), ElementsAre("file"));
}

TEST_F(Streams, WithoutAFileBesideItsTargetADownloadFailsAtItsFirstByte)
{
    const Testing::ScopedEnvironment temporaryFiles("TMPDIR", folder.Path());
    // A regular file takes the place of the folder that the target needs. The writable temporary
    // directory must not serve instead, since the failure has to come with the first byte.
    folder.Write("cache", "");
    const StreamPtr stream = Start(path);

    EXPECT_FALSE(Write(stream, "bytes"));
    // Stops the test here if the stream is still open, because the wait below would then never
    // end.
    ASSERT_FALSE(provider.Downloading(path));
    EXPECT_THAT(Wait(path), Pair(false, ErrorCode::TransferFailed));
    EXPECT_THAT(Files(), ElementsAre("cache"));
}

/// How a file is staged: without a name, or with one from its first byte, because the process had no /proc when it
/// staged its first file (it keeps that path for good), or because the folder's file system refuses unnamed files.
enum class StagingPath { Unnamed, NamedWithoutProc, NamedOnFuse };

class Staging : public Streams, public testing::WithParamInterface<StagingPath> {
protected:
    void SetUp() override
    {
        // After a skip or a fatal failure in SetUp, the framework does not run the test's body.
        if (const std::string failure = MakeSetting(); !failure.empty()) Unavailable(failure);
    }

    bool IsNamed() const { return GetParam() != StagingPath::Unnamed; }
    std::string MachinePrefix() const { return ".download-" + HostName() + "-"; }

private:
    /// Returns why it could not.
    std::string MakeSetting()
    {
        switch (GetParam()) {
        case StagingPath::Unnamed: return {};
        case StagingPath::NamedWithoutProc:
            return Testing::RunWithoutProc([&] {
                ExpectANamedFile(
                    "A process keeps the path of its first file, so each test needs a process of its own, "
                    "as CTest gives it.");
            });
        case StagingPath::NamedOnFuse:
            // The folder is mounted before any stream is started, so even the first file is staged
            // on it.
            if (std::string failure = m_fuse.emplace(folder.Path()).Failure(); !failure.empty()) return failure;
            ExpectANamedFile("Its file system has unnamed files after all.");
            return {};
        }
        return "There is no such path.";
    }

    void ExpectANamedFile(const std::string& hint)
    {
        const StreamPtr first = Start(folder.Path("first/a.prt"), "x");
        // Proves the setting by its effect: a file staged without a name would not be listed, and
        // the test would pass without testing the named path.
        EXPECT_THAT(Files(), ElementsAre(StartsWith(MachinePrefix()))) << "The first file staged has no name. " << hint;
        // Failing the stream removes its file, so the test itself begins with no files in the
        // folder.
        first->SetDownloadError(ErrorCode::TransferFailed);
    }

    // A member of the derived class, so it is destroyed before the base's `folder`, on which it
    // was set up.
    std::optional<Testing::FuseFolder> m_fuse;
};

std::string NameOf(const testing::TestParamInfo<StagingPath>& path)
{
    switch (path.param) {
    case StagingPath::Unnamed: return "Unnamed";
    case StagingPath::NamedWithoutProc: return "NamedWithoutProc";
    case StagingPath::NamedOnFuse: return "NamedOnFuse";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Paths, Staging,
                         testing::Values(StagingPath::Unnamed, StagingPath::NamedWithoutProc, StagingPath::NamedOnFuse),
                         NameOf);

TEST_P(Staging, ADownloadCutShortByAKillLeavesNothingBehind)
{
    folder.Write("cache/a.prt", "old");
    // The statement runs in a child process. Three gatherings make sure that bytes have reached
    // the file, and SIGKILL gives no destructor or exit handler a chance to remove it.
    EXPECT_EXIT(
        {
            Write(Start(path), std::string(3 * CFI::StagedFile::kGatherSize, 'x'));
            std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    if (IsNamed()) {
        EXPECT_THAT(Files(), testing::UnorderedElementsAre("a.prt", StartsWith(MachinePrefix())));
    } else if (HasUnnamedFiles(folder.Path("cache"))) {
        EXPECT_THAT(Files(), ElementsAre("a.prt"));
    }

    // The child's leftover is visible by its name, and this first download into the folder by the
    // present process has to clear it.
    EXPECT_TRUE(Save(Start(path, "new"), path));
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_THAT(Files(), ElementsAre("a.prt"));
}

TEST_P(Staging, TheNextDownloadIntoAFolderRemovesWhatDeadProcessesOfTheMachineLeftThere)
{
    // What a killed process held complete but unsaved has a name, and stays until a download comes by.
    EXPECT_EXIT(
        {
            Start(path + ".unsaved", "bytes")->SetDownloadState(DownloadState::Complete);
            std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    const std::string machine = MachinePrefix();
    ASSERT_THAT(Files(), ElementsAre(StartsWith(machine)));
    // What follows the machine's prefix, for example "4242-1.tmp", from which `dead` becomes
    // "4242", the number of the killed child.
    const std::string left = Files().front().substr(machine.size());
    const std::string dead = left.substr(0, left.find('-'));
    std::string namesake = HostName();
    // Changes the last letter only, so the other host's name has the same length and almost the
    // same text.
    namesake.back() = namesake.back() == 'x' ? 'y' : 'x';

    // Names that differ from the one left in a single way, and would name a dead process but for it. The download
    // runs as a user who may not signal the processes of others, such as process 1: the system refuses that, where it
    // would say that a process is gone.
    const std::string living = std::to_string(getppid());
    // The first three name processes that exist: the parent, this one and process 1. The next four
    // break the form of the name by its ending, an extra dash, a missing dash or a letter in the
    // counter. Three more carry another host or none, and the last is an ordinary file.
    const std::vector<std::string> kept = {machine + living + "-1.tmp",
                                           machine + std::to_string(getpid()) + "-1.tmp",
                                           machine + "1-1.tmp",
                                           machine + dead + "-1.prt",
                                           machine + "-" + dead + "-1.tmp",
                                           machine + dead + "x1.tmp",
                                           machine + dead + "-1x.tmp",
                                           ".download-elsewhere-" + left,
                                           ".download-" + namesake + "-" + left,
                                           ".download-" + left,
                                           "b.prt"};
    for (const std::string& name : kept) {
        folder.Write("cache/" + name, "kept");
    }
    // The other user must be able to pass through the outer folder, and to create and delete files
    // in "cache".
    fs::permissions(folder.Path(), fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(folder.Path("cache"), fs::perms::all);

    const std::string failure = Testing::RunUnprivileged([&] { EXPECT_TRUE(Save(Start(path, "new"), path)); });
    if (!failure.empty()) return Unavailable("The sweep needs a user who may not signal process 1. " + failure);
    // The dead child's own file is not in this list, so the match also proves that it was removed.
    std::vector<std::string> expected = kept;
    expected.push_back("a.prt");
    EXPECT_THAT(Files(), testing::UnorderedElementsAreArray(expected));

    // A process looks at a folder once, so that it does not list it for every file.
    const std::string later = folder.Write("cache/" + machine + dead + "-2.tmp", "left while this process runs");
    EXPECT_TRUE(Save(Start(path, "again"), path));
    EXPECT_TRUE(fs::exists(later));
}

TEST_F(Streams, AnUnsavedDownloadCanBeReadUntilItIsForgotten)
{
    Start(path, "bytes")->SetDownloadState(DownloadState::Complete);
    // A completed stream that was not saved leaves its target absent; the bytes are read from
    // where they were staged.
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(Downloaded(path), "bytes");

    provider.EraseDownload(path);
    EXPECT_EQ(Downloaded(path), "(none)");
    EXPECT_THAT(Wait(path), Pair(false, ErrorCode::FileNotFound));
    EXPECT_THAT(Files(), IsEmpty());
}

TEST_F(Streams, AFileOnDiskNeedsNoStream)
{
    provider.FinishDownload(folder.Write("cache/a.prt", "synchronised"));
    EXPECT_TRUE(provider.Downloaded(path));
    EXPECT_THAT(Wait(path), Pair(true, ErrorCode::None));
    EXPECT_EQ(Downloaded(path), "synchronised");
    // There is no stream under this path, so there is nothing to save, although the file counts as
    // downloaded.
    EXPECT_FALSE(provider.SaveStream(path));
}

TEST_F(Streams, OnlyAStreamThatIsBeingWrittenHoldsADescriptorOrABuffer)
{
    const auto descriptors = CountDescriptors();
    const auto bytes = CountAllocatedBytes();
    // The provider keeps all these streams registered after the test has dropped its pointers, so
    // whatever they hold is still counted below.
    Start(path + ".waiting");
    for (int i = 0; i < 4; ++i) {
        Start(path + ".unsaved" + std::to_string(i), "bytes")->SetDownloadState(DownloadState::Complete);
    }
    Start(path + ".failed", "bytes")->SetDownloadError(ErrorCode::TransferFailed);
    Save(Start(path, "bytes"), path);
    EXPECT_EQ(CountDescriptors(), descriptors);
    // Seven streams together must have grown the heap by less than one gathering buffer, so none
    // of them can have kept its own.
    EXPECT_LT(CountAllocatedBytes() - bytes, static_cast<std::ptrdiff_t>(CFI::StagedFile::kGatherSize));
}

TEST_F(Streams, RacingWritersAndWaitersSeeOnlyWholeFiles)
{
    const auto download = [&](char letter) {
        for (int round = 0; round < 100; ++round) {
            // Makes the question and the start one step. Otherwise two threads could both find no
            // download and replace each other's stream.
            std::unique_lock lock(provider.GetMutex());
            const StreamPtr stream = provider.Downloading(path) ? nullptr : Start(path);
            lock.unlock();

            if (stream) {
                Write(stream, {letter});
                // Rounds 0, 3, 6 and so on fail after one letter. The second write and the save
                // still follow, as from a writer that has not noticed, and the save must return
                // false.
                if (round % 3 == 0) stream->SetDownloadError(ErrorCode::TransferFailed);
                Write(stream, {letter});
                EXPECT_EQ(Save(stream, path), round % 3 != 0);
            }
            if (Wait(path).first) {
                // A single letter or a mixed pair would mean that a file was seen half written or
                // shared by two writers.
                EXPECT_THAT(ReadFile(path), testing::AnyOf("aa", "bb", "cc"));
            }
        }
    };
    const std::jthread a(download, 'a'), b(download, 'b'), c(download, 'c');
}

TEST_P(Staging, NoTemporaryFileOutlivesTheProcess)
{
    EXPECT_EXIT(
        {
            Start(path, "bytes");
            Start(path + ".unsaved", "bytes")->SetDownloadState(DownloadState::Complete);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    // The folder shows that the child did stage files here, so the empty list below means that
    // they were removed.
    EXPECT_TRUE(fs::is_directory(folder.Path("cache")));
    EXPECT_THAT(Files(), IsEmpty());
}

}  // namespace
}  // namespace Quor::System
