#include <filesystem>

#include "tests/backends/connector/ConnectorFixture.h"

namespace LocalConnector {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

class LocalConnectorSave : public ConnectorFixture {
protected:
    static Json Description(const std::string& path, Json members = Json::object())
    {
        members["partFileSpec"] = path;
        members["documentProperties"].update({{"name", "n"}, {"filename", "f"}});
        return members;
    }

    static Json BasedOn(const Design& design)
    {
        return {{"revUrn", design.revisionUrn},
                {"revStamp", design.revisionStamp},
                {"docUrn", design.documentUrn},
                {"docStamp", design.documentStamp}};
    }

    /// Does what a host does before the transaction, and returns the part's path.
    std::string Stage(const std::string& fileName, const std::string& content, const Json& members = Json::object())
    {
        std::string path = m_root.Write("Home/" + fileName, content);
        m_connector.SetDataObject({path}, Description(path, members).dump());
        return path;
    }

    /// Returns the error records.
    Json Commit(const std::vector<std::string>& paths)
    {
        return Send("INVOKEPLUGINONFILECOLLECTIONSYNCHRONIZED", {{"Files", paths}})["Errors"];
    }
};

TEST_F(LocalConnectorSave, StoresAnAssemblyBeforeItsChildAndAgainWithoutDuplicates)
{
    const std::string bolt = m_root.Path("Home/bolt.prt");
    Json members = Json::parse(R"({"designProperties": {"name": "Top"},
        "documentProperties": {"category": "Assembly", "adhocProperties": [{"name": "mass", "value": "3"}]},
        "children": [{"childPartInfo": {"partFileSpec": "bolt.prt"}, "occProperties": [{"name": "name", "value": "B1"}]}],
        "relationInfos": [{"relationType": "Uses", "secondaryPartInfo": {"partFileSpec": "bolt.prt"}}],
        "associatedFiles": [{"associateType": "attachedFile"}]})");
    members["associatedFiles"][0]["associatedFile"] = m_root.Write("notes.txt", "first");
    const std::string top = Stage("top.prt", "v1", members);
    m_root.Write("Home/bolt.prt", "bolt");
    const std::string sideFile = m_root.Write("Home/bolt.json", "\xEF\xBB\xBF" + Description(bolt).dump() + "\n");

    ASSERT_EQ(Commit({top, bolt}), Json::array());
    EXPECT_THAT(m_connector.GetDataObjects(), IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(sideFile));

    members.update(BasedOn(m_connector.GetDesign(top)));
    m_root.Write("notes.txt", "second");
    ASSERT_EQ(Commit({Stage("top.prt", "v2", members)}), Json::array());
    ASSERT_EQ(Commit({Stage("top.prt", "v3", members)}), Json::array()) << "one's own save makes no stamp stale";

    const Design saved = m_connector.GetDesign(top);
    EXPECT_EQ(saved.content, "v3");
    EXPECT_EQ(saved.name, "Top");
    EXPECT_EQ(saved.category, "Assembly");
    EXPECT_EQ(saved.adhocProperties, (Properties{{"mass", "3"}}));
    EXPECT_THAT(saved.children, ElementsAre(Field(&Child::properties, Properties{{"name", "B1"}})));
    EXPECT_THAT(saved.attachments, ElementsAre(Field(&Attachment::content, "second")));

    Json children = Send("GETCHILDREN", {{"Identifier", top}, {"IdentifierType", 0}})["ParentChildRelationInfo"];
    EXPECT_EQ(children[0]["ChildRelationInfos"][0]["ChildDocumentInfo"]["DocumentUrn"],
              m_connector.GetDesign(bolt).documentUrn);
    const Json query = {{"Identifier", bolt}, {"IdentifierType", 0}, {"RelationTypes", Json::array({"Uses"})}};
    Json primaries = Send("QUERYPRIMARYOBJECTS", query)["QueryRelationInfos"][0]["Relations"];
    ASSERT_EQ(primaries.size(), 1U);
    EXPECT_EQ(primaries[0]["RelatedDocument"]["FilePaths"][0], top);
}

TEST_F(LocalConnectorSave, ARefusedPartFailsAloneAndStaysAsItWas)
{
    using Path = const std::string&;
    const struct {
        std::string fileName;
        std::function<void(Path)> spoil;
        ErrorCode code;
    } cases[] = {
        {"stale.prt", [&](Path path) { m_connector.ChangeDesign(path, {.name = "Theirs"}); }, ErrorCode::StaleStamp},
        {"locked.prt", [&](Path path) { m_connector.SetLockHolder(path); }, ErrorCode::LockedByOtherUser},
        {"gone.prt", [](Path path) { std::filesystem::remove(path); }, ErrorCode::NotFound},
        {"garbled.prt", [&](Path path) { m_connector.SetDataObject({path}, "{"); }, ErrorCode::InvalidInput},
        {"undescribed.prt",
         [&](Path path) {
             Send("DELETEDATAOBJECT", {{"Key", {{"PrimaryKey", path}, {"SecondaryKey", kSaveDescriptionKey}}}});
         },
         ErrorCode::NotFound},
    };
    for (const auto& [fileName, spoil, code] : cases) {
        SCOPED_TRACE(fileName);
        Json members = BasedOn(m_connector.AddDesign({.fileName = fileName, .content = "old"}));
        members["designProperties"]["description"] = "new";
        const std::string path = Stage(fileName, "new", members);
        const std::string other = Stage("beside-" + fileName, "fine");
        spoil(path);

        EXPECT_EQ(Commit({path, other}), OneError(code, {path}));

        EXPECT_EQ(m_connector.GetDesign(path).content, "old");
        EXPECT_EQ(m_connector.GetDesign(path).description, "");
        EXPECT_EQ(m_connector.GetDesign(other).content, "fine");
        EXPECT_THAT(m_connector.GetDataObjects(), IsEmpty());
    }
}

TEST_F(LocalConnectorSave, SaveAsStartsADesignAndReviseContinuesOne)
{
    const Design source = m_connector.AddDesign({.fileName = "a.prt", .content = "old", .revision = "Z"});
    const auto saveAs = [&](const std::string& target) {
        return Send(
            "SAVEAS",
            {{"SourceDocumentIdentifier", source.path}, {"IdentifierType", 0}, {"SaveAsFilePath", target}})["Errors"];
    };
    const std::string copy = Stage("copy.prt", "copied");
    const std::string next = Stage("next.prt", "revised");

    EXPECT_EQ(saveAs(copy), Json::array());
    EXPECT_EQ(saveAs(copy), Json::array()) << "an attempt that was not completed may be repeated";
    Send("REVISE",
         {{"SourceRevisionDocumentIdentifier", source.path}, {"IdentifierType", 0}, {"RevisedFilePath", next}});
    ASSERT_EQ(Commit({copy, next}), Json::array());

    EXPECT_EQ(saveAs(copy), OneError(ErrorCode::AlreadyExists, {copy}));
    EXPECT_NE(m_connector.GetDesign(copy).number, source.number);
    EXPECT_EQ(m_connector.GetDesign(copy).revision, "A");
    EXPECT_EQ(m_connector.GetDesign(next).number, source.number);
    EXPECT_EQ(m_connector.GetDesign(next).revision, "AA");
    EXPECT_EQ(m_connector.GetDesign(next).content, "revised");
    EXPECT_EQ(m_connector.GetDesign(source.path).content, "old");
}

}  // namespace
}  // namespace LocalConnector
