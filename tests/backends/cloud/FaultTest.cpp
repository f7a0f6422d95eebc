#include <atomic>
#include <future>

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "backends/cloud/Descriptor.h"
#include "tests/backends/cloud/CloudFixture.h"

namespace LocalCloud {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

/// A loopback connection that shows a reply as it arrives, framing and all.
class RawConnection {
public:
    explicit RawConnection(const std::string& url)
    {
        sockaddr_in address{.sin_family = AF_INET,
                            .sin_port = htons(static_cast<std::uint16_t>(std::stoi(url.substr(url.rfind(':') + 1)))),
                            .sin_addr = {htonl(INADDR_LOOPBACK)}};
        OrThrow(::connect(m_socket.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address), "Cannot connect");
        const timeval patience{.tv_sec = 5};
        ::setsockopt(m_socket.Get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    }

    void Send(const httplib::Request& request, bool keepAlive) const
    {
        std::string text = request.method + ' ' + request.path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        for (const auto& [name, value] : request.headers) {
            text += name + ": " + value + "\r\n";
        }
        text += keepAlive ? "\r\n" : "Connection: close\r\n\r\n";
        ASSERT_EQ(::send(m_socket.Get(), text.data(), text.size(), MSG_NOSIGNAL), std::ssize(text));
    }

    /// Reads until the cloud closes, `most` bytes have come, or none have for five seconds.
    std::string Read(std::size_t most)
    {
        std::string bytes(most, '\0');
        std::size_t count = 0;
        while (count < most) {
            const ssize_t got = ::recv(m_socket.Get(), bytes.data() + count, most - count, 0);
            m_closed = got == 0;
            if (got <= 0) break;
            count += got;
        }
        bytes.resize(count);
        return bytes;
    }

    bool Closed() const { return m_closed; }

private:
    const Descriptor m_socket{OrThrow(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0), "Cannot create a socket")};
    bool m_closed = false;
};

/// Bytes that differ from one place to the next, so that a piece out of place shows.
std::string Pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(i % 251);
    }
    return bytes;
}

std::string Inverted(std::string bytes)
{
    for (char& byte : bytes) {
        byte = static_cast<char>(~byte);
    }
    return bytes;
}

/// The Content-Length of a reply's head, or -1 without one.
std::int64_t ContentLength(const std::string& head)
{
    constexpr std::string_view kName = "\r\nContent-Length: ";
    const std::size_t at = head.find(kName);
    return at == std::string::npos ? -1 : std::stoll(head.substr(at + kName.size()));
}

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

    /// The relation URNs of a page of the design's children.
    std::vector<std::string> ChildrenPage(const std::string& urn, int skip) const
    {
        const Json query{{"parentDesignRevUrn", urn},
                         {"outputProperties", {"name"}},
                         {"outputRelationProperties", {"name"}},
                         {"attachmentTypesToReturn", Json::array()},
                         {"attachmentPropertiesToReturn", Json::array()},
                         {"fetchDownloadTicket", false},
                         {"SearchOptions", {{"limit", 50}, {"skip", skip}}}};
        std::vector<std::string> urns;
        for (const Json& child : Send(DesignCall("getChildren", query)).At("/results/0/data")) {
            urns.push_back(child.at("parentChildRelation").at("urn"));
        }
        return urns;
    }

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
    const Design shaft = m_cloud->AddDesign(m_project, {.fileName = "shaft.prt"});
    for (const Message& change : {m_lock, AddChildren(m_gear.urn, {shaft.urn})}) {
        SCOPED_TRACE(change.target);
        const Design before = m_cloud->GetDesign("gear.prt");
        const auto hold = m_cloud->Script({}, Fault::Hold());
        auto held = SendInBackground(change);
        ASSERT_TRUE(hold.WaitUntilFired());
        EXPECT_EQ(Send(m_download).body, "teeth");
        EXPECT_EQ(m_cloud->GetDesign("gear.prt"), before);

        hold.Release();
        const Response response = held.get();
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.Error(), "");
        EXPECT_NE(m_cloud->GetDesign("gear.prt"), before);
    }
    EXPECT_EQ(LockHolder(), "ada");
    EXPECT_EQ(m_cloud->GetDesign("gear.prt").children.size(), 1);
}

TEST_F(CloudFaults, AnEditedReplyTellsOfARequestThatTookEffect)
{
    const auto placeholder = [](Json& reply) {
        reply["results"][0]["data"]["attachments"][0]["properties"]["md5"] = "PLACEHOLDER_CHECKSUM";
    };
    m_cloud->Script({.endpoint = "updateDesignRevisions"}, Fault::EditJson(placeholder));
    const Response updated = Send(Update(m_gear.stamp, m_gear.master.stamp));
    const Design gear = m_cloud->GetDesign("gear.prt");
    EXPECT_EQ(gear.properties.at("name"), "Pinion");
    EXPECT_EQ(updated.At("/results/0/data/revision/consistencyStamp"), gear.stamp);
    EXPECT_EQ(updated.At("/results/0/data/attachments/0/consistencyStamp"), gear.master.stamp);
    EXPECT_EQ(updated.At("/results/0/data/attachments/0/properties/md5"), "PLACEHOLDER_CHECKSUM");
    const Json recorded = m_cloud->Requests("updateDesignRevisions").back().reply;
    EXPECT_EQ(recorded.at(Json::json_pointer("/results/0/data/attachments/0/properties/md5")), Md5Of("teeth"));

    // Only a JSON answer goes through the edit, a refusal too.
    std::atomic<int> edits = 0;
    const auto marked = m_cloud->Script({.times = 3}, Fault::EditJson([&](Json& reply) {
                                            ++edits;
                                            reply["edited"] = true;
                                        }));
    const std::string ticket = m_cloud->IssueUploadTicket(m_gear.master.urn);
    const Response uploaded = Send(Upload(ticket, "new"));
    EXPECT_EQ(uploaded.status, 204);
    EXPECT_EQ(uploaded.body, "");
    EXPECT_EQ(Send(m_download).body, "new");
    const Response refused = Send(Upload(ticket, "two"));
    EXPECT_EQ(refused.Error(), "INVALID_TICKET");
    EXPECT_EQ(refused.At("/edited"), true);
    EXPECT_EQ(marked.Fired(), 3);
    EXPECT_EQ(edits, 1);
}

TEST_F(CloudFaults, ShutdownEndsIdleStalledHeldDelayedAndEndlessConnections)
{
    httplib::Client idle(m_url);
    idle.set_keep_alive(true);
    ASSERT_TRUE(idle.Get("/"));
    m_cloud->Script({}, Fault::Body(BodyChange::Endless));
    RawConnection endless(m_url);
    endless.Send(Sign(m_download, m_ada), true);
    ASSERT_EQ(endless.Read(1000).size(), 1000);  // Then it reads no more, so the cloud's sending blocks.
    m_cloud->SetDelay(std::chrono::hours(1));
    std::vector<std::future<Response>> waiting;
    for (const Fault& fault : {Fault::Stall(), Fault::Hold(), Fault::Status(500)}) {
        const auto scripted = m_cloud->Script({}, fault);
        waiting.push_back(SendInBackground(m_lock));
        ASSERT_TRUE(scripted.WaitUntilFired());
    }

    const auto start = std::chrono::steady_clock::now();
    m_cloud.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    for (auto& response : waiting) {
        EXPECT_EQ(response.get().status, 0);
    }
}

TEST_F(CloudFaults, ABodyChangeSendsOtherBytesInValidHttp)
{
    for (const std::string& content : {std::string(), Pattern(5), Pattern((3 << 20) + 5)}) {
        const std::size_t size = content.size();
        const std::size_t half = size / 2;
        const std::size_t most = size + (1 << 20);
        const struct {
            BodyChange change;
            bool framed;  ///< Read asking for the close, so that a byte beyond the announced ones would show.
            std::int64_t length;
            std::string start;
            std::size_t arrived;
        } cases[] = {
            {BodyChange::Half, true, std::ssize(content) / 2, content.substr(0, half), half},
            {BodyChange::Appended, true, std::ssize(content) + 1000, content, size + 1000},
            {BodyChange::LengthBelow, false, std::ssize(content) / 2, content, size},
            {BodyChange::OtherBytes, true, std::ssize(content), Inverted(content), size},
            {BodyChange::Endless, false, -1, content, most},
        };
        m_cloud->ChangeDesign(m_gear.urn, content, "bob");
        for (const auto& each : cases) {
            SCOPED_TRACE(testing::Message() << "change " << static_cast<int>(each.change) << ", size " << size);
            m_cloud->Script({.endpoint = "downloadFileByTicket"}, Fault::Body(each.change));
            RawConnection connection(m_url);
            connection.Send(Sign(m_download, m_ada), !each.framed);
            const std::string reply = connection.Read(most + 1000);
            const std::size_t blank = reply.find("\r\n\r\n");
            ASSERT_NE(blank, std::string::npos);
            const std::size_t end = blank + 4;
            const std::string head = reply.substr(0, end);
            EXPECT_THAT(head, testing::StartsWith("HTTP/1.1 200 "));
            EXPECT_THAT(head, testing::HasSubstr("\r\nConnection: close\r\n"));
            EXPECT_EQ(ContentLength(head), each.length);
            EXPECT_EQ(std::min(reply.size() - end, most), each.arrived);  // The head is shorter than 1000 bytes.
            EXPECT_TRUE(reply.compare(end, each.start.size(), each.start) == 0);
            EXPECT_EQ(connection.Closed(), each.change != BodyChange::Endless);
        }
    }
}

TEST_F(CloudFaults, IgnoringPagingRepeatsTheFirstPage)
{
    const Design box = m_cloud->AddDesign(m_project, {.fileName = "box.asm"});
    for (int i = 0; i < 3; ++i) {
        m_cloud->AddChild(box.urn, m_gear.urn, "gear " + std::to_string(i));
    }
    for (int i = 0; i < 117; ++i) {
        m_cloud->AddChild(box.urn, m_cloud->AddDesign(m_project, {.fileName = std::to_string(i) + ".prt"}).urn);
    }
    const std::vector<Child> children = m_cloud->GetDesign(box.urn).children;
    ASSERT_EQ(children.size(), 120);
    std::vector<std::string> first;
    for (std::size_t i = 0; i < 50; ++i) {
        first.push_back(children[i].relationUrn);
    }
    EXPECT_EQ(ChildrenPage(box.urn, 100).size(), 20);

    m_cloud->Script({.endpoint = "getChildren", .times = 2}, Fault::IgnorePaging());
    EXPECT_EQ(ChildrenPage(box.urn, 0), first);
    EXPECT_EQ(ChildrenPage(box.urn, 50), first);
    EXPECT_EQ(m_cloud->Requests("getChildren").back().json.at("SearchOptions").at("skip"), 50);
    EXPECT_EQ(ChildrenPage(box.urn, 50).front(), children[50].relationUrn);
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
