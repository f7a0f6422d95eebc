#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>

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

TEST(FileIdentifier, OnlyABareNameInAContainerLiesInTheCache)
{
    Utils::SetCacheFolder("/cache");
    const ContextPtr context = Container("space", "p1");
    const FileIdentifier named(context, "uid", "Träger Ä.PRT");

    EXPECT_EQ(named.GetIdentifier(), "Träger Ä.PRT");
    EXPECT_EQ(named.GetFilePath(), "/cache/space/p1/träger ä.prt");
    EXPECT_EQ(FileIdentifier(context, "/Work/A.prt").GetFilePath(), "/Work/A.prt");
    EXPECT_EQ(FileIdentifier("A.prt").GetFilePath(), "A.prt");
    for (const UString name : {""s, "."s, ".."s, "../a.prt"s, "sub/a.prt"s, "..\\a.prt"s, "a\0.prt"s}) {
        EXPECT_EQ(FileIdentifier(context, "uid", name).GetFilePath(), "") << name;
    }
}

TEST(FileIdentifier, EveryPairOfIdsHasAFolderOfItsOwnInTheCache)
{
    Utils::SetCacheFolder("/cache");
    const std::vector<UString> ids = {"", "%", ".", "..", "%2E", "/", "a", "A", "a/a", "a_a", "a%2Fa", "a\0"s, "\xFF"};

    std::set<std::filesystem::path> paths;
    for (const UString& space : ids) {
        for (const UString& id : ids) {
            const std::filesystem::path path = FileIdentifier(Container(space, id), "a.prt").GetFilePath().utf8_str();
            EXPECT_EQ(path.lexically_normal().parent_path().parent_path().parent_path(), "/cache") << path;
            paths.insert(path.lexically_normal());
        }
    }
    EXPECT_EQ(paths.size(), ids.size() * ids.size());
}

TEST(CloudRoot, HoldsOnlyWhatLiesBelowIt)
{
    EXPECT_FALSE(Utils::IsPathFromCloudRootDir("/cloud/a.prt"));
    Utils::SetCloudRootDir("/cloud/");
    EXPECT_TRUE(Utils::IsPathFromCloudRootDir("/cloud/project/a.prt"));
    for (const char* path : {"", "/cloudy/a.prt", "/cloud/../a.prt", "cloud/a.prt"}) {
        EXPECT_FALSE(Utils::IsPathFromCloudRootDir(path)) << path;
    }
}

}  // namespace
}  // namespace Quor::DataManagement::Model::Cloud
