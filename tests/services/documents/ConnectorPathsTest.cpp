#include <string>
#include <utility>

#include "tests/support/module/ConnectorTest.h"

namespace Testing {
namespace {

using LocalConnector::ErrorReply;
using LocalConnector::Permission;
using Kind = Cloud::IBasicPartService::FileLocationKind;

class ConnectorPaths : public ConnectorTest {
protected:
    /// Whether access was determined, and whether it is granted.
    std::pair<bool, bool> AskAccess(const std::string& path, FileType type = FileType::Part)
    {
        bool hasAccess = false;
        const bool determined = m_core.GetAccessPermission(path, type, hasAccess);
        return {determined, hasAccess};
    }

    Cloud::ICoreService& m_core = *m_factory.GetCoreService();
    Cloud::IBasicPartService& m_parts = *m_factory.GetBasicPartService();
};

TEST_F(ConnectorPaths, AsksOncePerDirectoryButNeverRemembersAFailure)
{
    m_connector.ScriptReply("ISPATHMONITORED", ErrorReply(LocalConnector::ErrorCode::Failed));
    EXPECT_FALSE(m_core.IsPathMonitored(m_project + "/a.prt"));

    for (const char* tail : {"/a.prt", "/b.prt", "/", ""}) {
        EXPECT_TRUE(m_core.IsPathMonitored(m_project + tail)) << tail;
    }
    EXPECT_FALSE(m_core.IsPathMonitored(m_folder.Path("a.prt")));
    EXPECT_FALSE(m_core.IsPathMonitored(m_folder.Path("b.prt")));
    EXPECT_FALSE(m_core.IsPathMonitored(""));
    EXPECT_EQ(m_connector.Count("ISPATHMONITORED"), 3);
}

TEST_F(ConnectorPaths, AManagedFileIsMonitoredAndOnDisk)
{
    EXPECT_TRUE(m_core.IsManagedFile(Seed({.fileName = "gear.prt"})));
    EXPECT_FALSE(m_core.IsManagedFile(Seed({.fileName = "remote.prt", .onDisk = false})));
    EXPECT_FALSE(m_core.IsManagedFile(m_folder.Write("loose.prt", "")));
}

TEST_F(ConnectorPaths, AccessIsDeterminedOnlyByAnAnswer)
{
    EXPECT_EQ(AskAccess(m_project + "/new.prt"), std::pair(true, true));

    m_connector.SetPermission(m_project, Permission::Read);
    EXPECT_EQ(AskAccess(m_project + "/new.prt"), std::pair(true, false));
    EXPECT_EQ(AskAccess(m_project, FileType::Directory), std::pair(true, false));

    constexpr std::pair kUndetermined(false, true);
    EXPECT_EQ(AskAccess(m_project + "/missing/new.prt"), kUndetermined);
    EXPECT_EQ(AskAccess(m_folder.Path("new.prt")), kUndetermined);
    EXPECT_EQ(AskAccess(""), kUndetermined);

    m_connector.ScriptReply("GETACCESSPERMISSIONS", R"({"AccessPermissionsInfo": []})");
    EXPECT_EQ(AskAccess(m_project + "/new.prt"), kUndetermined);
}

TEST_F(ConnectorPaths, TellsWhereAFileLies)
{
    const std::pair<std::string, Kind> cases[] = {
        {"", Kind::NoPath},
        {m_folder.Path("private/a.prt"), Kind::Unmonitored},
        {m_project + "/private.prt", Kind::Monitored},
        {m_project + "/PRIVATE/a.prt", Kind::Private},
        {m_project + "/sub\\Private\\a.prt", Kind::Private},
    };
    for (const auto& [path, kind] : cases) {
        EXPECT_EQ(m_parts.GetFileLocationKind(FileIdentifier(path)), kind) << path;
    }
}

TEST_F(ConnectorPaths, AContainerEndsAtItsFolderBoundary)
{
    const std::string longer = m_connector.AddProject("Gearbox2");
    const auto nameOf = [](const ContainerPtr& container) {
        return container ? container->GetContainerName() : "none";
    };

    const std::pair<UString, UString> cases[] = {
        {m_project + "/a.prt", "Gearbox"},
        {UString(m_project + "/sub/a.prt").to_lower(), "Gearbox"},
        {longer + "/a.prt", "Gearbox2"},
        {m_project + "3/a.prt", "none"},
    };
    for (const auto& [path, name] : cases) {
        EXPECT_EQ(nameOf(m_core.GetContainerForPath(path)), name) << path;
        EXPECT_EQ(nameOf(m_parts.FindContainerForPath(&path)), name) << path;
    }
    EXPECT_EQ(m_parts.FindContainerForPath(nullptr), nullptr);
}

TEST_F(ConnectorPaths, AFileIsFreeOnlyWhenNoSaveIsKnownToWait)
{
    const std::string path = Seed({.fileName = "gear.prt"});
    const FilePtr file = MakeShared<FileIdentifier>(path);
    EXPECT_TRUE(m_core.IsFileFreeOfSaveLock(file, false));
    EXPECT_FALSE(m_core.IsFileFreeOfSaveLock(nullptr, false));

    m_connector.SetDataObject({path}, "{}");
    EXPECT_FALSE(m_core.IsFileFreeOfSaveLock(file, false));
    EXPECT_TRUE(m_core.IsFileFreeOfSaveLock(file, true));

    m_connector.SetAppProxyAvailable(false);
    EXPECT_FALSE(m_core.IsFileFreeOfSaveLock(file, false));
}

}  // namespace
}  // namespace Testing
