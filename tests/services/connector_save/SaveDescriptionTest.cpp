/*
 * Checks the JSON description that the connector receives for a part, down to the order of its
 * members. The fixture runs only the preparing and uploading phases and reads the text from the
 * data object, where it still waits because nothing is committed. The tests vary the part's
 * document, attributes, dialog entries, children and files, and compare the text or single members
 * of it. Values known only at run time are filled into the expected text by name.
 */
#include "platform/gateway/ILibVekutilsint.h"
#include "platform/json/Json.h"
#include "platform/system/Callbacks.h"
#include "tests/services/connector_save/ConnectorSaveTest.h"

namespace Testing {
namespace {

using namespace testing;
using DataManagement::IPartObject::PartApplicationInfo;
using DataManagement::IPartObject::PartApplicationInfoMap;
using JSON::JsonValue;
using enum DataManagement::IPartObject::PartApplicationInfoState;

/// A host that can draw its parts.
class Previews : public Gateway::ILibVekutilsint {
public:
    std::vector<UString> CreatePreviewImages(std::uint32_t partTag, int width, int height) override
    {
        // Two images come back, and only the first may appear in the description. Its text reveals
        // the tag and the size that the service asked for.
        return {System::Format("%u at %dx%d", partTag, width, height), "second image"};
    }

private:
    System::LibraryCallbackRegistrant m_registrant{std::type_identity<ILibVekutilsint>{}, *this};
};

class SaveDescriptionTest : public ConnectorSaveTest {
protected:
    /// The text that the connector gets for the part.
    std::string DescriptionText(Part& part)
    {
        // StartSave is left out, and with it the check for a pending description, so a part can be
        // described twice in one test and the later text replaces the earlier.
        const auto context = m_service.CreateSaveContext(part.saveKind);
        m_service.PrepareDesignSaveObjects(*context, {&part}, m_errors);
        m_service.UploadPartFiles(*context, {&part}, m_errors);
        // Throws if no description was written, which ends the test at that point.
        return m_connector.GetDataObjects().at({part.path.str()});
    }

    JsonValue Describe(Part& part) { return JSON::JsonDocument::Parse(DescriptionText(part)); }
};

/// A JSON text on one line, with its members in their order and each "$name" replaced by its value.
std::string Expand(std::string text, const std::map<std::string, UString>& values)
{
    for (const auto& [name, value] : values) {
        // The search starts again at the front, so a value must not contain its own name. No name
        // may be the beginning of another either: the map yields "$doc" before "$docUrn" and would
        // spoil it. Values go in unescaped.
        for (auto at = text.find(name); at != std::string::npos; at = text.find(name)) {
            text.replace(at, name.size(), value.str());
        }
    }
    // Parsing and printing again removes the line breaks and indentation of the expected text.
    return JSON::JsonDocument::Parse(text).ToJsonString().str();
}

TEST_F(SaveDescriptionTest, HasEveryMemberInItsOrder)
{
    const Previews previews;
    const DocumentPtr near = SeedDocument("near.prt");
    const DocumentPtr far = DocumentOf(Seed({.fileName = "far.prt", .folder = m_connector.HomeFolder()}));
    Part part(DocumentOf(Seed({.fileName = "cart.prt", .number = "N-1", .name = "Cart", .description = "Rolls"})));
    // The children added below still make the category Assembly, ahead of the part family member.
    part.applicationInfo = {{PartApplicationInfo::PartFamilyMember, Present}, {PartApplicationInfo::Drawing, Absent}};
    // Replaces the seeded name "Cart" in both groups of properties, and is not repeated among the
    // adhoc ones as "Material" is.
    part.SetAttribute("DESIGN_PART_NAME", "Wägelchen");
    part.SetAttribute("Material", "oak");
    // An attribute without a value is sent with an empty string, not left out.
    part.modifiedAttributes.push_back({Attr::Desc("", "Valueless", Attr::Type::String), {}});
    part.AddChild(near->GetFilePath(), "left");
    // The same file under the same name counts as one occurrence, so the expected text has "left"
    // once.
    part.AddChild(near->GetFilePath(), "left");
    // Has no name and therefore no occProperties. It lies in another container than the part, so
    // it carries a contextInfo, which the child in the same project does not need.
    part.children.push_back({.partSpec = far->GetFilePath()});
    // A child that no design is found for is still sent, with its path alone.
    part.children.push_back({.partSpec = "/unknown.prt"});
    // Of the three relations only the second is sent: this one has no target, and the last has an
    // unknown type.
    part.AddRelation(RelationType::DerivedFrom, "");
    part.AddRelation(RelationType::DerivedFrom, near->GetFilePath());
    part.AddRelation(RelationType::Unknown, far->GetFilePath());
    // Of the five files, c.txt is left out because it is a text file in an ordinary save, and
    // gone.jt because it does not exist.
    for (const std::string& file :
         {Write("a.dat", ""), Write("b.jt", ""), Write("c.txt", ""), InProject("gone.jt"), Write("d.cgm", "")}) {
        part.AddAssociatedFile(file);
    }

    const char* const expected = R"({
        "partFileSpec": "$project/cart.prt",
        "contextInfo": {"collaborationSpaceId": "local-space", "containerId": "$container", "containerType": "project"},
        "revUrn": "$revUrn", "revStamp": "$revStamp", "docUrn": "$docUrn", "docStamp": "$docStamp",
        "designProperties": {"number": "N-1", "revid": "A", "name": "Wägelchen", "description": "Rolls"},
        "documentProperties": {
            "name": "Wägelchen", "filename": "cart.prt", "category": "Assembly", "partInfos": "7,22",
            "releaseString": "$release",
            "adhocProperties": [{"name": "Material", "value": "oak"}, {"name": "Valueless", "value": ""}]},
        "children": [
            {"childPartInfo": {"partFileSpec": "$project/near.prt", "revUrn": "$near"},
             "occProperties": [{"name": "name", "value": "left"}]},
            {"childPartInfo": {"partFileSpec": "$home/far.prt", "revUrn": "$far", "contextInfo":
                {"collaborationSpaceId": "local-space", "containerId": "me", "containerType": "home"}}},
            {"childPartInfo": {"partFileSpec": "/unknown.prt"}}],
        "relationInfos": [
            {"relationType": "DerivedFrom",
             "secondaryPartInfo": {"partFileSpec": "$project/near.prt", "revUrn": "$near"}}],
        "previewImage": "$tag at 1024x768",
        "associatedFiles": [
            {"associateType": "attachedFile", "attachmentType": "CAEAuxiliaryRelation",
             "associatedFile": "$project/a.dat"},
            {"associateType": "relatedFile", "associatedFile": "$project/b.jt"},
            {"associateType": "relatedFile", "associatedFile": "$project/d.cgm"}]})";
    const Design stored = Stored("cart.prt");
    EXPECT_EQ(DescriptionText(part), Expand(expected, {{"$project", m_project},
                                                       {"$home", m_connector.HomeFolder()},
                                                       {"$container", stored.containerId},
                                                       {"$revUrn", stored.revisionUrn},
                                                       {"$revStamp", stored.revisionStamp},
                                                       {"$docUrn", stored.documentUrn},
                                                       {"$docStamp", stored.documentStamp},
                                                       {"$release", DataManagement::Utils::GetCurrentReleaseString()},
                                                       {"$near", near->GetRevisionUrn()},
                                                       {"$far", far->GetRevisionUrn()},
                                                       {"$tag", std::to_string(part.GetPartTag())}}));
}

TEST_F(SaveDescriptionTest, LeavesOutWhatANewPartDoesNotHave)
{
    // No document belongs to this part, so there is no context, URN or stamp to send. The name is
    // the file name without its last extension only: "notes.v2.bin" gives "notes.v2".
    Part part("/home/notes.v2.bin");

    EXPECT_EQ(DescriptionText(part),
              Expand(R"({"partFileSpec": "/home/notes.v2.bin", "designProperties": {"name": "notes.v2"},
                         "documentProperties": {"name": "notes.v2", "filename": "notes.v2.bin",
                                                "releaseString": "$release"}})",
                     {{"$release", DataManagement::Utils::GetCurrentReleaseString()}}));
    EXPECT_THAT(m_log.Text(), HasSubstr("Always condition false: !contextInfoPtr.isNull()"));
}

TEST_F(SaveDescriptionTest, ASaveAsInheritsNeitherTheBaseNorTheIdentityOfItsSource)
{
    Part part(DocumentOf(Seed({.fileName = "gear.prt", .name = "Gear", .description = "Turns"})));
    part.SaveAs(InProject("pinion.prt"));

    const JsonValue untouched = Describe(part);
    // With the source's URN the connector would take the copy for a change of the source.
    EXPECT_FALSE(untouched.HasMember("revUrn"));
    // Number and revision are gone and the name follows the new file, but the description is still
    // taken from the source.
    EXPECT_EQ(untouched["designProperties"].ToJsonString(), R"({"name":"pinion","description":"Turns"})");

    part.SetAttribute("DESIGN_PART_NO", "changed");
    part.SetAttribute("DESIGN_PART_REV", "changed");
    part.SetAttribute("DESIGN_PART_NAME", "changed");
    // An entry of the dialog wins over an attribute, and an attribute over the inherited value:
    // revid is "given" although the attribute says "changed", while number has no entry here and
    // stays "changed".
    part.dialog = {.revision = "given", .description = "given"};
    EXPECT_EQ(Describe(part)["designProperties"].ToJsonString(),
              R"({"number":"changed","revid":"given","name":"changed","description":"given"})");
}

TEST_F(SaveDescriptionTest, AnEmptyDatasetNameCountsAndAJtFileIsAttachedInASaveOfAttachments)
{
    Part part(InProject("gear.prt"));
    part.saveKind = SaveKind::Attachments;
    part.SetAttribute("DESIGN_DATASET_NAME", "");
    part.AddAssociatedFile(Write("view.jt", ""));

    const JsonValue description = Describe(part);

    // An attribute that is set but empty is used as it is, without falling back to "gear".
    EXPECT_EQ(description["documentProperties"]["name"].ToJsonString(), R"("")");
    // In an ordinary save the same type of file is a relatedFile.
    EXPECT_EQ(description["associatedFiles"].GetElement(0)["associateType"].AsString(), "attachedFile");
}

TEST_F(SaveDescriptionTest, TheCategoryGoesByFileTypeAndThenByTheFirstInfoThatIsPresent)
{
    using enum PartApplicationInfo;
    // The file type decides first, so "a.amsh" is a mesh even as an assembly. Among the infos a
    // drawing comes before an assembly and a template before a member, and an absent info counts
    // like none.
    const std::vector<std::tuple<std::string, PartApplicationInfoMap, std::string>> cases = {
        {"a.sol", {{Drawing, Present}}, "CAE Solution"},
        {"a.msh", {}, "CAE Mesh"},
        {"a.amsh", {{Assembly, Present}}, "CAE Mesh"},
        {"a.prt", {{Assembly, Present}, {Drawing, Present}}, "Drawing"},
        {"a.prt", {{PartFamilyMember, Present}, {PartFamilyTemplate, Present}}, "Part Family Template"},
        {"a.prt", {{PartFamilyMember, Present}}, "Part Family Member"},
        {"a.prt", {{Assembly, Absent}}, "Part"},
    };
    for (const auto& [name, infos, category] : cases) {
        // Rows that reuse a.prt replace the description of the row before. The file itself is not
        // needed on disk.
        Part part(InProject(name));
        part.applicationInfo = infos;
        EXPECT_EQ(Describe(part)["documentProperties"]["category"].AsString(), category);
    }
}

}  // namespace
}  // namespace Testing
