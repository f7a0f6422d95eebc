#include "tests/backends/cloud/CloudFixture.h"

namespace LocalCloud {
namespace {

class CloudTicketVersions : public CloudFixture {
protected:
    CloudTicketVersions() : CloudFixture({.ticketsServeTheirVersion = true}) {}

    std::string AskForDownloadTicket(const File& file) const
    {
        const Json info{{"urn", file.urn}, {"consistencyStamp", file.stamp}};
        return Send(DesignCall("getDownloadTickets", {{"DownloadTicketInfo", Json::array({info})}}))
            .At("/results/0/data/downloadTicket");
    }

    std::ptrdiff_t StoredContents() const { return std::distance(std::filesystem::directory_iterator(m_folder), {}); }
};

TEST_F(CloudTicketVersions, ADownloadTicketGivesTheContentOfItsIssue)
{
    const Design drawing = m_cloud->AddDesign(m_project, {.fileName = "gear.drw", .content = std::nullopt});
    const std::string unsaved = m_cloud->IssueDownloadTicket(drawing.master.urn);
    const std::string teeth = m_cloud->IssueDownloadTicket(m_gear.master.urn);
    ASSERT_EQ(Send(Upload(m_cloud->IssueUploadTicket(m_gear.master.urn), "new")).status, 204);
    const std::string fresh = AskForDownloadTicket(m_cloud->GetDesign("gear.prt").master);
    m_cloud->ChangeDesign(m_gear.urn, "newer", "bob");
    const Design gear = m_cloud->ChangeDesign(m_gear.urn, "newest", "bob");
    m_cloud->ChangeDesign(drawing.urn, "lines", "bob");

    const std::tuple<std::string, int, std::string> cases[] = {
        // The content, or the error code.
        {teeth, 200, "teeth"},
        {fresh, 200, "new"},
        {m_cloud->IssueDownloadTicket(m_gear.master.urn), 200, "newest"},
        {unsaved, 404, "NOT_FOUND"},
        {m_cloud->IssueDownloadTicket(drawing.master.urn), 200, "lines"},
    };
    for (const auto& [ticket, status, content] : cases) {
        const Response response = Send(Download(ticket));
        EXPECT_EQ(response.status, status) << content;
        EXPECT_EQ(status == 200 ? response.body : response.Error(), content);
    }
    EXPECT_EQ(gear.master.md5, Md5Of("newest"));
    EXPECT_EQ(StoredContents(), 4) << "only the content that no ticket named goes";
}

}  // namespace
}  // namespace LocalCloud
