#include "Cirrel_Services_Requests_ServiceUtils.h"
#include "tests/requests/transfer/TransferTest.h"

namespace Testing {
namespace {

using namespace ServiceUtils;
using testing::FieldsAre;
using ServiceUtilsTest = TransferTest;

TEST_F(ServiceUtilsTest, ContentTypesDecideHowAFileIsFiled)
{
    EXPECT_THAT(GetAttachedFileTypeAndName(MakeContentType(FileType::CaeAuxiliary, "dat")),
                FieldsAre("CAEAuxiliaryRelation", "CAEAuxiliary"));
    EXPECT_THAT(GetAttachedFileTypeAndName(MakeContentType(FileType::Jt, "JT")), FieldsAre("Rendering", "JT"));
    EXPECT_THAT(GetAttachedFileTypeAndName("CAEAUXILIARYFILE/dat"), FieldsAre("References", "Dataset"));
    EXPECT_THAT(GetAttachedFileTypeAndName("application/jt/x"), FieldsAre("", ""));

    EXPECT_THAT(GetRelatedFileTypeAndAlias(MakeContentType(FileType::ShadedImage, "PNG")), FieldsAre("PNG", "asPNG"));
    EXPECT_THAT(GetRelatedFileTypeAndAlias("Application/jt"), FieldsAre("JT", "asJT"));
    EXPECT_THAT(GetRelatedFileTypeAndAlias("application/pdf"), FieldsAre("", ""));
}

TEST_F(ServiceUtilsTest, OnlyAnExistingFileWithStemAndExtensionIsDescribed)
{
    const std::string path = m_folder.Write("notes.v2.TXT", "");
    const auto info = MakeSaveFileInfo({.originalFileName = path, .fileType = FileType::Text});
    ASSERT_TRUE(info);
    EXPECT_EQ(info->GetName(), "notes.v2");
    EXPECT_EQ(info->GetFileName(), "notes.v2.TXT");
    EXPECT_EQ(info->GetContentType(), "text/TXT");
    EXPECT_EQ(info->GetFilePath(), path);

    EXPECT_FALSE(MakeSaveFileInfo({.originalFileName = m_folder.Path("missing.prt")}));
    for (const char* name : {"v1.0/plain", ".project", "dangling."}) {
        EXPECT_FALSE(MakeSaveFileInfo({.originalFileName = m_folder.Write(name, "")})) << name;
    }
}

TEST_F(ServiceUtilsTest, ATicketRequestWithoutLimitLeavesMaxBytesOut)
{
    EXPECT_THAT(m_cloud.Tickets(), testing::IsEmpty());
    const UString ticket = GetUploadTicket(m_document, 0);

    EXPECT_THAT(m_cloud.Tickets(), ElementsAre(ticket.str()));
    EXPECT_FALSE(m_cloud.Requests().at(0).json.contains("maxBytes"));
}

TEST_F(ServiceUtilsTest, ATicketIsTakenOnlyFromASuccessWithOneResult)
{
    const Json result = {{"data", {{"uploadTicket", "ticket"}}}};
    const Json numeric = {{"data", {{"uploadTicket", 7}}}};
    for (const Fault& fault : {Fault::WithJson(200, {{"results", Json::array({result, result})}}),
                               Fault::WithJson(200, {{"results", Json::array({numeric})}}),
                               Fault::WithJson(502, {{"results", Json::array({result})}}), Fault::Status(200)}) {
        m_log.Clear();
        m_cloud.Script({}, fault);
        EXPECT_EQ(GetUploadTicket(m_document, 1), "");
        EXPECT_THAT(m_log.Text(), HasSubstr("GetUploadTicket failed. Code: " + std::to_string(fault.reply.status)));
    }
}

}  // namespace
}  // namespace Testing
