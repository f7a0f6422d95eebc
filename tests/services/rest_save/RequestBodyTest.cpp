#include "tests/services/rest_save/RestSaveTest.h"

namespace Testing {
namespace {

class RestSaveBody : public RestSaveTest {
protected:
    /// The one body that went to the endpoint, with the ids that differ from run to run replaced by names.
    Json Sent(const std::string& endpoint, const std::map<std::string, std::string>& names = {}) const
    {
        const auto requests = m_cloud.Requests(endpoint);
        EXPECT_EQ(requests.size(), 1);
        std::string text = requests.at(0).json.dump();
        for (const auto& [name, id] : names) {
            text.replace(text.find(id), id.size(), name);
        }
        return Json::parse(text);
    }
};

TEST_F(RestSaveBody, Creation)
{
    Part& bare = NewPart("bare.prt");
    ASSERT_THAT(Save({&bare}), IsClean());
    EXPECT_EQ(Sent("createDesigns"), Json::parse(R"({
        "createDesignInfo": [{
            "typeName": "Design",
            "properties": {"revid": "A", "name": "bare"},
            "masterInfo": {
                "typeName": "TavoPart",
                "properties": {"name": "bare", "filename": "bare.prt", "contentType": "application/octet-stream",
                               "category": "Part", "releaseString": "Quor 1.0"},
                "ticketInfo": {"maxBytes": 2147483648, "expirationInterval": 120}}}],
        "outputProperties": ["owner", "category", "lastModifiedDate", "urn", "consistencyStamp"],
        "outputAdhocProperties": true})"));

    m_cloud.ClearRequests();
    const std::string folder = m_cloud.AddFolder(m_project, "carts").id;
    Part& cart = NewPart("cart.prt");
    cart.AddChild(bare.path, "bare");
    cart.SetAttribute("DESIGN_PART_NO", "004711");
    cart.SetAttribute("DESIGN_PART_REV", "C");
    cart.SetAttribute("DESIGN_DATASET_NAME", "Cart model");
    cart.dialog = {.name = "Cart", .description = "Two wheels", .parentFolder = folder};
    ASSERT_THAT(Save({&cart}), IsClean());
    EXPECT_EQ(Sent("createDesigns", {{"FOLDER", folder}}), Json::parse(R"({
        "parentFolder": "FOLDER",
        "createDesignInfo": [{
            "typeName": "Design",
            "properties": {"number": "004711", "revid": "C", "name": "Cart", "description": "Two wheels"},
            "masterInfo": {
                "typeName": "TavoPart",
                "properties": {"name": "Cart model", "filename": "cart.prt", "contentType": "application/octet-stream",
                               "category": "Assembly", "partInfos": "7", "releaseString": "Quor 1.0"},
                "ticketInfo": {"maxBytes": 2147483648, "expirationInterval": 120}}}],
        "outputProperties": ["owner", "category", "lastModifiedDate", "urn", "consistencyStamp"],
        "outputAdhocProperties": true})"));
}

TEST_F(RestSaveBody, Update)
{
    Part& gear = SavedPart("gear.prt");
    const auto design = m_cloud.GetDesign("gear.prt");
    gear.SetAttribute("design_part_name", "Spur gear");
    gear.SetAttribute("Material", "steel");
    gear.SetAttribute("DESIGN_PART_NO", "000042");
    gear.SetAttribute("DESIGN_PART_DESC", "Hardened");
    gear.modifiedAttributes.push_back({Attr::Desc("", "Finish", Attr::Type::String), {}});

    ASSERT_THAT(Save({&gear}), IsClean());
    const Json sent = Sent("updateDesignRevisions", {{"REVISION", design.urn},
                                                     {"REVISION STAMP", design.stamp},
                                                     {"MASTER", design.master.urn},
                                                     {"MASTER STAMP", design.master.stamp}});
    EXPECT_EQ(sent, Json::parse(R"({
        "updateDesignRevisionsInfo": [{
            "urn": "REVISION", "consistencyStamp": "REVISION STAMP",
            "properties": {"name": "Spur gear", "number": "000042", "description": "Hardened"},
            "attachmentsInput": [{
                "attachmentType": "Master", "urn": "MASTER", "consistencyStamp": "MASTER STAMP",
                "adhocProperties": [{"name": "Material", "value": "steel"}, {"name": "Finish", "value": ""}],
                "ticketInfo": {"maxBytes": 2147483648, "expirationInterval": 60}}]}],
        "outputProperties": ["lastModifiedDate", "consistencyStamp", "category", "md5"],
        "outputAdhocProperties": true,
        "autoMerge": true})"));
}

TEST_F(RestSaveBody, SaveAs)
{
    Part& gear = SavedPart("gear.prt");
    const auto source = m_cloud.GetDesign("gear.prt");
    const std::string folder = m_cloud.AddFolder(m_project, "copies").id;
    gear.SaveAs(WriteFile("pinion.prt", "smaller"));
    gear.dialog = {.number = "000099", .description = "A copy", .parentFolder = folder};

    ASSERT_THAT(Save({&gear}, SaveKind::SaveAs), IsClean());
    const Json sent =
        Sent("saveAsDesigns",
             {{"REVISION", source.urn}, {"MASTER", source.master.urn}, {"FOLDER", folder}, {"PROJECT", m_project.id}});
    EXPECT_EQ(sent, Json::parse(R"({
        "saveAsInfo": [{
            "urn": "REVISION",
            "overrides": {
                "properties": {"number": "000099", "revid": "A", "name": "pinion", "description": "A copy"},
                "attachmentsInput": [{
                    "attachmentType": "Master", "urn": "MASTER",
                    "properties": {"name": "pinion", "filename": "pinion.prt", "category": "Part",
                                   "releaseString": "Quor 1.0"},
                    "adhocProperties": [],
                    "ticketInfo": {"maxBytes": 2147483648, "expirationInterval": 120}}]}}],
        "parentFolder": "FOLDER",
        "sourceProject": "PROJECT",
        "outputProperties": ["owner", "lastModifiedDate"],
        "outputAdhocProperties": true})"));
}

}  // namespace
}  // namespace Testing
