#include <future>

#include <gmock/gmock.h>

#include "tests/backends/cloud/CloudFixture.h"

namespace LocalCloud {
namespace {

using testing::ElementsAre;

class CloudFaults : public CloudFixture {
protected:
    std::future<Response> SendInBackground(const Message& message) const
    {
        return std::async(std::launch::async, [this, message] { return Send(message); });
    }

    std::vector<int> Statuses(const std::vector<Message>& messages) const
    {
        std::vector<int> statuses;
        for (const Message& message : messages) {
            statuses.push_back(Send(message).status);
        }
        return statuses;
    }

    std::string LockHolder() const { return m_cloud->GetDesign("gear.prt").lockedBy; }

    const Message m_lock = Lock({m_gear.urn});
    const Message m_download = Download(m_cloud->IssueDownloadTicket(m_gear.master.urn));
};

TEST_F(CloudFaults, MeetTheSelectedRequestsInTurn)
{
    const auto twice = m_cloud->Script({.endpoint = "lockDesignRevisions", .nth = 2, .times = 2}, Fault::Status(502));
    EXPECT_THAT(Statuses({m_download, m_lock, m_lock, m_download, m_lock, m_lock}),
                ElementsAre(200, 200, 502, 200, 502, 200));
    EXPECT_EQ(twice.Fired(), 2);

    m_cloud->Script({}, Fault::Status(429));
    m_cloud->Script({}, Fault::Status(504));
    EXPECT_THAT(Statuses({m_lock, m_download, m_lock}), ElementsAre(429, 504, 200));

    const auto hasUrns = [](const Request& request) { return request.json.contains("urns"); };
    const auto always = m_cloud->Script({.matches = hasUrns, .times = kAlways}, Fault::Status(500));
    EXPECT_THAT(Statuses({m_lock, m_download, m_lock}), ElementsAre(500, 200, 500));
    always.Release();
    EXPECT_EQ(Send(m_lock).status, 200);

    EXPECT_THROW(m_cloud->Script({"lockDesigns"}, Fault::Reset()), std::invalid_argument);
}

TEST_F(CloudFaults, OnlyAShortBodyLetsTheRequestTakeEffect)
{
    m_cloud->Script({}, Fault::WithJson(200, {{"results", 7}}));
    EXPECT_EQ(Send(m_lock).At("/results"), 7);
    m_cloud->Script({}, Fault::Reset());
    EXPECT_EQ(Send(m_lock).status, 0);
    EXPECT_EQ(LockHolder(), "");

    const Message upload = Upload(m_cloud->IssueUploadTicket(m_gear.master.urn), "new");
    m_cloud->Script({.times = 3}, Fault::ShortBody());
    EXPECT_THAT(Statuses({m_lock, m_download, upload}), ElementsAre(0, 0, 0));
    EXPECT_EQ(LockHolder(), "ada");
    EXPECT_EQ(m_cloud->GetDesign("gear.prt").master.Content(), "new");
}

TEST_F(CloudFaults, AnEarlyAnswerReachesAClientThatIsStillSending)
{
    const std::string content(8 << 20, 'x');
    m_cloud->Script({}, Fault::Status(413, "too much"));
    EXPECT_EQ(Send(Upload(m_cloud->IssueUploadTicket(m_gear.master.urn), content)).body, "too much");
}

TEST_F(CloudFaults, AHeldRequestWaitsWithoutBlockingOthers)
{
    const auto hold = m_cloud->Script({}, Fault::Hold());
    auto held = SendInBackground(m_lock);
    ASSERT_TRUE(hold.WaitUntilFired());
    EXPECT_EQ(Send(m_download).body, "teeth");
    EXPECT_EQ(LockHolder(), "");

    hold.Release();
    EXPECT_EQ(held.get().status, 200);
    EXPECT_EQ(LockHolder(), "ada");
}

TEST_F(CloudFaults, ShutdownEndsIdleStalledHeldAndDelayedConnections)
{
    httplib::Client idle(m_url);
    idle.set_keep_alive(true);
    ASSERT_TRUE(idle.Get("/"));
    m_cloud->SetDelay(std::chrono::hours(1));
    std::vector<std::future<Response>> waiting;
    for (const Fault& fault : {Fault::Stall(), Fault::Hold(), Fault::Status(500)}) {
        const auto scripted = m_cloud->Script({}, fault);
        waiting.push_back(SendInBackground(m_lock));
        ASSERT_TRUE(scripted.WaitUntilFired());
    }

    m_cloud.reset();
    for (auto& response : waiting) {
        EXPECT_EQ(response.get().status, 0);
    }
}

TEST_F(CloudFaults, RequestsAreRecordedWithTheirOutcome)
{
    Send(m_lock);
    Send(Upload("no%2Fticket", "a+b"));

    const std::vector<Request> requests = m_cloud->Requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].target, m_lock.target);
    EXPECT_EQ(requests[0].json.dump(), m_lock.body);
    EXPECT_EQ(requests[0].Header("date"), m_lock.date);
    EXPECT_EQ(requests[1].json.at("md5"), Md5Of("a+b"));
    EXPECT_EQ(requests[1].status, 403);
    EXPECT_EQ(requests[1].reply.at("errors").at(0).at("errorCode"), "INVALID_TICKET");
    EXPECT_EQ(m_cloud->Count("uploadFileByTicket"), 1);

    m_cloud->ClearRequests();
    EXPECT_EQ(m_cloud->Count(), 0);
}

}  // namespace
}  // namespace LocalCloud
