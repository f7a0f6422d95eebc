/*
 * Checks how a container's ids and a file name become a path in the cache, and which paths count
 * as lying below the cloud root. Each id is percent-encoded into one folder name, and an encoding
 * too long for a folder name is cut and ended with a digest. The cache folder and the cloud root
 * are set through free functions and shared by the process, so tests set them before asking for
 * paths.
 */
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/data_management/CacheFolders.h"
#include "platform/data_management/FileIdentifier.h"
#include "platform/utilities/Utils.h"

namespace Quor::DataManagement::Model::Cloud {
namespace {

namespace Utils = Services::Cloud::Utils;
using namespace std::string_literals;

ContextPtr Container(const UString& space, const UString& id)
{
    return Memory::MakeShared<ContextInfo>(space, id, "project");
}

std::string Repeated(const std::string& text, std::size_t times)
{
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// A folder name escapes each of their 100 bytes to three; they differ only in their last byte.
const std::string kLongId = Repeated("é", 50);
const std::string kOtherLongId = Repeated("é", 49) + "è";
// Needs no escape, so the cut cannot back off to a whole escape and must itself leave room for the digest.
const std::string kPlainLongId(300, 'a');

TEST(FileIdentifier, OnlyABareNameInAContainerLiesInTheCache)
{
    Utils::SetCacheFolder("/cache");
    const ContextPtr context = Container("space", "p1");
    const FileIdentifier named(context, "uid", "Träger Ä.PRT");

    EXPECT_EQ(named.GetIdentifier(), "Träger Ä.PRT");
    // The path is in lower case, beyond ASCII too, while the identifier above keeps its spelling.
    EXPECT_EQ(named.GetFilePath(), "/cache/space/p1/träger ä.prt");
    EXPECT_EQ(FileIdentifier(context, "/Work/A.prt").GetFilePath(), "/Work/A.prt");
    EXPECT_EQ(FileIdentifier("A.prt").GetFilePath(), "A.prt");
    // Each name is empty, leads out of the folder or hides a separator or NUL, and gets an empty
    // path. The s suffix keeps the text behind the NUL, which a plain literal would lose.
    for (const UString name : {""s, "."s, ".."s, "../a.prt"s, "sub/a.prt"s, "..\\a.prt"s, "a\0.prt"s}) {
        EXPECT_EQ(FileIdentifier(context, "uid", name).GetFilePath(), "") << name;
    }
}

TEST(FileIdentifier, EveryPairOfIdsHasAFolderOfItsOwnInTheCache)
{
    Utils::SetCacheFolder("/cache");
    // These would collide or climb under a careless encoding: "a/a" beside its own escaped form
    // "a%2Fa", "a" beside "A", the dot names, and two long ids that differ only at their end.
    const std::vector<UString> ids = {"",    "%",   "\xFF",  ".",    "..", "%2E", "/",     "a",         "A",
                                      "a/a", "a_a", "a%2Fa", "a\0"s, "~",  "%7E", kLongId, kOtherLongId};

    std::set<std::filesystem::path> paths;
    for (const UString& space : ids) {
        for (const UString& id : ids) {
            const std::filesystem::path path = FileIdentifier(Container(space, id), "a.prt").GetFilePath().utf8_str();
            // Going up three times passes the file, the container and the space. After
            // normalising, an unescaped ".." would end somewhere else.
            EXPECT_EQ(path.lexically_normal().parent_path().parent_path().parent_path(), "/cache") << path;
            paths.insert(path.lexically_normal());
        }
    }
    // The 17 ids form 289 pairs, and any two that shared a folder would make the set smaller.
    EXPECT_EQ(paths.size(), ids.size() * ids.size());
}

TEST(FileIdentifier, AnIdTooLongForAFolderNameGetsANameThatFitsAndStaysTheSame)
{
    Utils::SetCacheFolder("/cache");
    const std::string fitting = Repeated("é", 42) + "abc";  // The longest that is encoded whole: 255 bytes.
    // Each "é" has two bytes and takes six when escaped, so 42 of them and "abc" make 252 + 3 =
    // 255.
    EXPECT_EQ(GetContainerCacheFolder(*Container("space", fitting)), "/cache/space/" + Repeated("%C3%A9", 42) + "abc");
    // The "~" and 64 digits leave 190 bytes for the start of the name. The 31 letters and "%C3"
    // fill 189, and the next escape would be cut apart, so it is dropped whole.
    EXPECT_EQ(GetContainerCacheFolder(*Container("space", kLongId)),
              "/cache/space/" + Repeated("%C3%A9", 31) +
                  "%C3~2d18fe4b61f0113952aaa8999ee5cfedb640a6206d9c38848ea3451be2882455");
    EXPECT_EQ(
        GetContainerCacheFolder(*Container("space", kPlainLongId)),
        "/cache/space/" + std::string(190, 'a') + "~9835fa6bf4e20a9b9ea812506302e98982721a6cf8d2cae67af57129bf21ae90");

    std::set<UString> attachmentFolders;
    for (const ContextPtr& context : {Container(kLongId, kOtherLongId), Container(kPlainLongId, kPlainLongId)}) {
        for (const std::string& uid : {kLongId, kOtherLongId, kPlainLongId}) {
            const UString folder = GetAttachmentCacheFolder(*context, uid);
            attachmentFolders.insert(folder);
            // Iterating over a path yields its components one by one, and the limit of 255 bytes
            // holds for each of them.
            for (const std::filesystem::path& name : std::filesystem::path(folder.utf8_str())) {
                EXPECT_LE(name.native().size(), 255U) << folder;
            }
        }
    }
    EXPECT_EQ(attachmentFolders.size(), 6U);
}

TEST(CloudRoot, HoldsOnlyWhatLiesBelowIt)
{
    // While no root is set, no path lies below it, so this has to be asked first.
    EXPECT_FALSE(Utils::IsPathFromCloudRootDir("/cloud/a.prt"));
    Utils::SetCloudRootDir("/cloud/");
    EXPECT_TRUE(Utils::IsPathFromCloudRootDir("/cloud/project/a.prt"));
    // "/cloudy" merely begins with the same letters, and the path with ".." leaves the root again,
    // so comparing prefixes would not be enough.
    for (const char* path : {"", "/cloudy/a.prt", "/cloud/../a.prt", "cloud/a.prt"}) {
        EXPECT_FALSE(Utils::IsPathFromCloudRootDir(path)) << path;
    }
}

}  // namespace
}  // namespace Quor::DataManagement::Model::Cloud
