#include <string>
#include <utility>

#include "backends/connector/Wire.h"
#include "platform/model/DocumentIdentifier.h"
#include "tests/services/documents/DocumentsTest.h"
#include "tests/support/module/ConnectorTest.h"

namespace Testing {
namespace {

using Cirrel::Model::DocumentIdentifier;
using LocalConnector::ErrorReply;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class ConnectorDocuments : public DocumentsTest<ConnectorTest> {
protected:
    Documents Resolve(const FileIdentifier& identifier)
    {
        const FilePtr file = MakeShared<FileIdentifier>(identifier);
        Cloud::ResolutionMap resolved;
        m_core.ResolveDocumentIdentifiers({file}, resolved, m_errors);
        return resolved[file];
    }
};

TEST_F(ConnectorDocuments, ResolvesAFileAndRefreshesItAfterwards)
{
    const std::string path = Seed({.fileName = "gear.prt", .number = "000042"});
    const LocalConnector::Design design = m_connector.GetDesign(path);

    const Documents documents = Resolve(FileIdentifier(path));
    ASSERT_EQ(documents.size(), 1);
    const DocumentPtr gear = documents.front();
    EXPECT_EQ(gear->GetRevisionUrn(), design.revisionUrn);
    EXPECT_EQ(gear->GetDocumentUrn(), design.documentUrn);
    EXPECT_EQ(gear->GetNumber(), "000042");
    EXPECT_EQ(gear->GetContextInfo()->GetContainerId(), design.containerId);
    EXPECT_EQ(gear->GetContextInfo()->GetContainerType(), "project");
    EXPECT_EQ(gear->GetContextInfo(), SeedDocument("shaft.prt")->GetContextInfo());

    m_connector.ChangeDesign(path, {.name = "Spur gear"});
    EXPECT_THAT(Resolve(FileIdentifier(path)), ElementsAre(gear));
    EXPECT_EQ(gear->GetName(), "Spur gear");
    EXPECT_THAT(m_connector.ReceivedWords(), ElementsAre("GETPROPERTIES"));
    EXPECT_THAT(m_errors, IsClean());
}

TEST_F(ConnectorDocuments, FindsAFileByItsUidWhenThePathLeadsNowhere)
{
    const ContextPtr context = SeedDocument("shaft.prt")->GetContextInfo();
    const auto expectFound = [&](const std::string& fileName, const ContextPtr& givenContext,
                                 const std::string& givenPath) {
        const std::string path = Seed({.fileName = fileName});
        const Documents documents = Resolve({givenContext, m_connector.GetDesign(path).documentUrn, givenPath});
        ASSERT_EQ(documents.size(), 1) << fileName;
        EXPECT_EQ(documents.front()->GetFilePath(), path);
    };

    expectFound("pathless.prt", context, "");
    expectFound("moved.prt", nullptr, m_project + "/old/moved.prt");
    EXPECT_THAT(m_errors, IsClean());
}

TEST_F(ConnectorDocuments, ReportsAMonitoredFileThatDoesNotResolveAndPassesOverAnyOther)
{
    EXPECT_THAT(Resolve(FileIdentifier(m_folder.Write("loose.prt", ""))), IsEmpty());
    EXPECT_THAT(m_errors, IsClean());

    const std::string path = Seed({.fileName = "gear.prt"});
    const std::pair<const char*, std::string> failures[] = {
        {"GETFILECONTEXTINFO", ErrorReply(LocalConnector::ErrorCode::Failed)},
        {"GETFILECONTEXTINFO", R"({"FileContextInformation": []})"},
        {"GETFILECONTEXTINFO", R"({"FileContextInformation": [{}]})"},
        {"GETPROPERTIES", ErrorReply(LocalConnector::ErrorCode::Failed)},
        {"GETPROPERTIES", R"({"FilePropertiesArray": [{"ObjectTypeToPropertiesArray":
            [{}, {"Properties": [{"Name": "URN"}]}, {"Properties": [{"Name": "URN", "PropertyValues": ["d"]}]}]}]})"},
    };
    for (const auto& [command, reply] : failures) {
        m_errors.Clear();
        m_connector.ScriptReply(command, reply);
        EXPECT_THAT(Resolve(FileIdentifier(path)), IsEmpty()) << reply;
        EXPECT_THAT(List(m_errors), ElementsAre(Filed{path, ErrorCode::DocumentNotFound})) << reply;
    }
}

TEST_F(ConnectorDocuments, NamesAFileThatIsNowhereAsItsCallerDid)
{
    const ContextPtr context = SeedDocument("shaft.prt")->GetContextInfo();
    const std::string path = m_project + "/lost.prt";

    Resolve({context, "urn:lost", path});
    Resolve({context, "urn:pathless", ""});
    Resolve({nullptr, "urn:stray", ""});

    EXPECT_THAT(m_errors.GetErrorStringIdentifiers(), ElementsAre(path, "urn:pathless", "urn:stray"));
}

TEST_F(ConnectorDocuments, ResolvesOnDemandOnlyUnderTheCloudRoot)
{
    EXPECT_EQ(m_core.FindOrResolveDocumentIdentifier(MakeShared<FileIdentifier>(m_folder.Write("a.prt", "")), true),
              nullptr);
    EXPECT_THAT(m_connector.ReceivedWords(), IsEmpty());

    const FilePtr file = MakeShared<FileIdentifier>(Seed({.fileName = "gear.prt"}));
    const DocumentPtr gear = m_core.FindOrResolveDocumentIdentifier(file, false);
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(m_core.FindOrResolveDocumentIdentifier(file, false), gear);
    EXPECT_EQ(m_connector.Count("GETPROPERTIES"), 1);
    EXPECT_EQ(m_core.FindOrResolveDocumentIdentifier(file, true), gear);
    EXPECT_EQ(m_connector.Count("GETPROPERTIES"), 2);

    m_core.RemoveDocumentIdentifier(file);
    EXPECT_EQ(m_core.GetDocumentIdentifier(file), nullptr);
}

TEST_F(ConnectorDocuments, FilesPropertiesByPositionUnderTheHostsTitles)
{
    m_connector.ScriptReply("GETPROPERTIES", R"({"FilePropertiesArray": [{"ObjectTypeToPropertiesArray": [
        {"ObjectType": 2, "Properties": [
            {"Name": "name", "PropertyValues": [""]}, {"Name": "DESIGN_PART_NAME", "PropertyValues": ["second"]},
            {"Name": "number", "PropertyValues": ["first"]}, {"Name": "DESIGN_PART_NO", "PropertyValues": ["second"]},
            null, {"Name": "Number", "PropertyValues": ["a", "b"]}]},
        null,
        {"Properties": [{"Name": "late"}]},
        {"Properties": [{"Name": "unasked"}]}]}]})");

    Cloud::PropertyResult result{{ObjectType::Document, {{"early", {}}}}};
    m_parts.GetProperties(FileIdentifier(Seed({.fileName = "gear.prt"})), result);

    const Cloud::PropertyResult expected{
        {ObjectType::Design, {{"DESIGN_PART_NAME", {"second"}}, {"DESIGN_PART_NO", {"first"}}, {"Number", {"a", "b"}}}},
        {ObjectType::Document, {{"early", {}}}},
    };
    EXPECT_EQ(result, expected);
    EXPECT_THAT(m_log.Text(), HasSubstr("***Found duplicate entry for DESIGN_PART_NO"));
}

TEST_F(ConnectorDocuments, ComparesEachStampWithTheStoredOne)
{
    const DocumentPtr gear = SeedDocument("gear.prt");
    const auto changed = [&] {
        return std::pair(m_parts.IsRevisionConsistencyStampChanged(gear),
                         m_parts.IsDocumentConsistencyStampChanged(gear));
    };
    EXPECT_EQ(changed(), std::pair(false, false));

    m_connector.ChangeDesign(gear->GetFilePath().str(), {.name = "Spur gear"});
    EXPECT_EQ(changed(), std::pair(true, false));
    m_connector.ChangeDesign(gear->GetFilePath().str(), {.content = "more teeth"});
    EXPECT_EQ(changed(), std::pair(true, true));

    // Only the revision's stamp may come with a capital.
    DocumentIdentifier::From(gear).SetRevisionConsistencyStamp("abc");
    DocumentIdentifier::From(gear).SetDocumentConsistencyStamp("abc");
    const std::string object = R"({"Properties": [{"Name": "ConsistencyStamp", "PropertyValues": ["ABC"]}]})";
    m_connector.ScriptReply(
        "GETPROPERTIES",
        R"({"FilePropertiesArray": [{"ObjectTypeToPropertiesArray": [{},)" + object + "," + object + "]}]}", 2);
    EXPECT_EQ(changed(), std::pair(false, true));
}

TEST_F(ConnectorDocuments, KeepsAnExternalChangeUntilTheDocumentIsClosed)
{
    const DocumentPtr gear = SeedDocument("gear.prt");
    const DocumentPtr shaft = SeedDocument("shaft.prt");
    m_connector.ChangeDesign(gear->GetFilePath().str(), {.content = "more teeth"});
    m_connector.SetLockHolder(shaft->GetFilePath().str());

    m_changes.RefreshExternalChanges({gear, shaft, nullptr}, m_errors);
    EXPECT_THAT(m_errors, IsClean());
    EXPECT_FALSE(IsChanged(shaft));
    EXPECT_EQ(m_information, nullptr);
    EXPECT_EQ(DocumentIdentifier::From(shaft).GetLockedBy(), "bob");
    ASSERT_TRUE(IsChanged(gear));
    EXPECT_EQ(m_information->lastModifiedBy, "bob");

    m_connector.SetLockHolder(shaft->GetFilePath().str(), "");
    m_changes.RefreshExternalChanges({shaft}, m_errors);
    EXPECT_EQ(DocumentIdentifier::From(shaft).GetLockedBy(), "");

    m_core.OnDocumentClosed(gear);
    EXPECT_FALSE(IsChanged(gear));
}

TEST_F(ConnectorDocuments, ReadsLatestPropertiesInAnyCaseAndWithoutPlaceholders)
{
    const DocumentPtr gear = SeedDocument("Gear.prt");
    DocumentIdentifier::From(gear).SetFileCheckSum("");
    m_connector.ScriptReply("GETLATESTPROPERTIES",
                            R"({"FilePropertiesArray": [{"Identifier": "/unasked.prt"},
        {"Identifier": ")" + m_project +
                                R"(/GEAR.PRT", "ObjectTypeToPropertiesArray": [{"ObjectType": 2, "Properties": [
            {"Name": "lastModifiedBy"},
            {"Name": "lastModifiedDate", "PropertyValues": ["2026-03-04T05:06:07.891Z"]},
            {"Name": "FileCheckSum", "PropertyValues": ["MD5+NOT+PROVIDED+WITH+INPUT"]}]}]}]})");

    m_changes.RefreshExternalChanges({gear}, m_errors);
    EXPECT_FALSE(IsChanged(gear));
    ASSERT_NE(m_information, nullptr);
    EXPECT_EQ(m_information->lastModifiedDate, (date_s{2026, 3, 4, 5, 6, 7}));
}

TEST_F(ConnectorDocuments, ACheckSumOtherThanTheDocumentsIsAChangeAPlaceholderToo)
{
    const DocumentPtr gear = SeedDocument("gear.prt");
    for (const ChecksumCase& row : kChecksumCases) {
        DocumentIdentifier::From(gear).SetFileCheckSum(row.own);
        LocalConnector::Json reply = LocalConnector::Json::parse(R"({"FilePropertiesArray": [{
            "ObjectTypeToPropertiesArray": [{"ObjectType": 2, "Properties": [{"Name": "FileCheckSum"}]}]}]})");
        reply["FilePropertiesArray"][0]["Identifier"] = gear->GetFilePath().str();
        reply["FilePropertiesArray"][0]["ObjectTypeToPropertiesArray"][0]["Properties"][0]["PropertyValues"] =
            LocalConnector::Json::array({row.latest});
        m_connector.ScriptReply("GETLATESTPROPERTIES", reply.dump());

        m_changes.RefreshExternalChanges({gear}, m_errors);
        ASSERT_THAT(m_errors, IsClean());
        EXPECT_EQ(IsChanged(gear), row.changed) << row;
    }
}

TEST_F(ConnectorDocuments, ReportsARefreshThatFindsNoConnector)
{
    const DocumentPtr gear = SeedDocument("gear.prt");
    m_connector.SetAppProxyAvailable(false);

    m_changes.RefreshExternalChanges({}, m_errors);
    EXPECT_THAT(m_errors, IsClean());
    m_changes.RefreshExternalChanges({gear}, m_errors);
    EXPECT_THAT(m_errors, HasError());
}

}  // namespace
}  // namespace Testing
