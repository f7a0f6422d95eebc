#pragma once

#include <fstream>
#include <map>
#include <string>

#include "examples/host/Part.h"
#include "examples/host/Save.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/module/ConnectorTest.h"

namespace Testing {

using ExampleHost::kSavePhases;
using ExampleHost::Part;
using ExampleHost::Parts;
using ExampleHost::RelationType;
using ExampleHost::SaveKind;
using LocalConnector::Design;
using Refusal = LocalConnector::ErrorCode;

inline constexpr const char* kTransaction = "INVOKEPLUGINONFILECOLLECTIONSYNCHRONIZED";
inline constexpr const char* kUseSideFiles = "TOLM_PLUGIN_SAVE_USE_JSON_FILE";

/// A host that saves parts into the connector's project.
class ConnectorSaveTest : public ConnectorTest {
protected:
    std::string InProject(const std::string& name) const { return m_project + "/" + name; }

    /// Writes a file of the project, and returns its path.
    std::string Write(const std::string& name, const std::string& content) const
    {
        std::ofstream(InProject(name), std::ios::binary) << content;
        return InProject(name);
    }

    OperationError Save(const Parts& parts, SaveKind kind = SaveKind::Save)
    {
        return ExampleHost::SaveParts(m_service, parts, kind);
    }

    /// What the cloud holds for a file of the project.
    Design Stored(const std::string& name) const { return m_connector.GetDesign(InProject(name)); }

    /// Content by file name.
    std::map<std::string, std::string> StoredAttachments(const std::string& name) const
    {
        std::map<std::string, std::string> contents;
        for (const auto& attachment : Stored(name).attachments) {
            EXPECT_TRUE(contents.emplace(attachment.fileName, attachment.content).second) << attachment.fileName;
        }
        return contents;
    }

    Cloud::ISaveService& m_service = *m_factory.GetSaveService();
};

enum class Storage { DataObjects, SideFiles };

inline const auto kStorages = testing::Values(Storage::DataObjects, Storage::SideFiles);

inline std::string NameStorage(const testing::TestParamInfo<Storage>& info)
{
    return info.param == Storage::SideFiles ? "SideFiles" : "DataObjects";
}

/// The same, with each of the two places in which save descriptions can wait.
class EitherStorageTest : public ConnectorSaveTest, public testing::WithParamInterface<Storage> {
protected:
    static bool UsesSideFiles() { return GetParam() == Storage::SideFiles; }

private:
    ScopedEnvironment m_storage{kUseSideFiles, UsesSideFiles() ? "1" : "0"};
};

}  // namespace Testing
