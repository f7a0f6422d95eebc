#include <gmock/gmock.h>

#include "backends/cloud/Digest.h"
#include "tests/backends/cloud/CloudFixture.h"

namespace LocalCloud {
namespace {

using testing::ElementsAre;

class CloudStrictness : public CloudFixture {
protected:
    Message Create(const std::string& fileName) const
    {
        Json body =
            Json::parse(R"({"createDesignInfo": [{"typeName": "Design", "properties": {"revid": "A", "name": "n"},
            "masterInfo": {"typeName": "TavoPart", "properties": {"name": "n", "contentType": "application/octet-stream"}}}],
            "outputProperties": ["owner"], "outputAdhocProperties": true})");
        body["createDesignInfo"][0]["masterInfo"]["properties"]["filename"] = fileName;
        return DesignCall("createDesigns", body);
    }
};

// The other tests sign with the cloud's own digests, which is sound only if these are right.
TEST(CloudDigests, MatchThePublishedVectors)
{
    EXPECT_EQ(Md5Of("abc"), "kAFQmDzST7DWlj99KOF/cg==");
    EXPECT_EQ(Sha256("abc"), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
    EXPECT_EQ(HmacSha256("Jefe", "what do ya want for nothing?"), "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
}

TEST_F(CloudStrictness, RefusesWhatIsNotSignedAsItWasSent)
{
    const Message lock = Lock({m_gear.urn});
    std::vector<httplib::Request> forged(5, Sign(lock, m_ada));
    forged[0].headers.erase("Authorization");
    forged[1].body += ' ';
    forged[2].path += "?more";
    forged[3].headers.find("Date")->second = "Sun, 27 Dec 2026 16:00:00 GMT";
    forged[4].headers.find("Content-Type")->second = "text/plain";
    forged.push_back(Sign(lock, {.accessKey = m_ada.accessKey, .secretKey = m_bob.secretKey}));
    forged.push_back(Sign(lock, {.accessKey = "nobody", .secretKey = m_ada.secretKey}));
    forged.push_back(Sign({.target = lock.target, .body = lock.body, .strategy = "3"}, m_ada));

    for (std::size_t i = 0; i < forged.size(); ++i) {
        EXPECT_EQ(Send(forged[i]).status, 401) << "request " << i;
    }
    EXPECT_EQ(m_cloud->GetDesign("gear.prt"), m_gear);
    EXPECT_EQ(Send(lock).status, 200);
}

TEST_F(CloudStrictness, RefusesMalformedRequestsWhole)
{
    const Message lock = Lock({m_gear.urn});
    const auto withBody = [&](const Json& body) { return DesignCall("lockDesignRevisions", body); };
    const std::pair<Message, int> cases[] = {
        {{.target = lock.target + "/", .body = lock.body}, 404},
        {{.target = "/design/home/a%20space/" + m_project.id + "/lockDesignRevisions", .body = lock.body}, 404},
        {{.target = "/design/project/a%20space/%FF/lockDesignRevisions", .body = lock.body}, 404},
        {{.target = lock.target, .body = lock.body, .method = "PUT"}, 405},
        {{.target = lock.target, .body = lock.body, .contentType = "text/plain"}, 400},
        {{.target = lock.target, .body = lock.body, .date = ""}, 400},
        {{.target = lock.target, .body = "{"}, 400},
        {withBody({{"urns", {m_gear.urn}}}), 400},
        {withBody({{"urns", {m_gear.urn}}, {"timeToLive", "-1"}}), 400},
        {withBody({{"urns", {m_gear.urn, 7}}, {"timeToLive", -1}}), 400},
        {withBody({{"urns", {m_gear.urn}}, {"timeToLive", -1}, {"Urns", {m_gear.urn}}}), 400},
    };
    for (const auto& [message, status] : cases) {
        const Response response = Send(message);
        EXPECT_EQ(response.status, status) << message.target << ' ' << message.body;
        EXPECT_TRUE(response.At("/errors/0/errorData/0/message").is_string()) << response.body;
    }
    EXPECT_EQ(m_cloud->GetDesign("gear.prt"), m_gear);
}

TEST_F(CloudStrictness, AnUpdateNeedsBothCurrentStamps)
{
    EXPECT_EQ(Send(Update("stale", m_gear.master.stamp)).Error(), "STALE_CONSISTENCY_STAMP");
    EXPECT_EQ(Send(Update(m_gear.stamp, "stale")).Error(), "STALE_CONSISTENCY_STAMP");
    EXPECT_EQ(m_cloud->GetDesign("gear.prt"), m_gear);

    const Response updated = Send(Update(m_gear.stamp, m_gear.master.stamp));
    const Design gear = m_cloud->GetDesign("gear.prt");
    EXPECT_EQ(gear.properties.at("name"), "Pinion");
    EXPECT_EQ(gear.master.adhocProperties.at("MATERIAL"), "brass");
    EXPECT_EQ(updated.At("/results/0/data/revision/consistencyStamp"), gear.stamp);
    EXPECT_EQ(updated.At("/results/0/data/attachments/0/properties"), Json({{"md5", Md5Of("teeth")}}));
    EXPECT_EQ(Send(Update(m_gear.stamp, m_gear.master.stamp)).Error(), "STALE_CONSISTENCY_STAMP");
}

TEST_F(CloudStrictness, AnotherUsersLockRefusesEveryChange)
{
    const Design shaft = m_cloud->AddDesign(m_project, {.fileName = "shaft.prt"});
    const std::string earlierTicket = m_cloud->IssueUploadTicket(m_gear.master.urn);
    ASSERT_EQ(Send(Sign(Lock({m_gear.urn}), m_bob)).status, 200);
    const Design locked = m_cloud->GetDesign("gear.prt");
    const Json master{{"urn", m_gear.master.urn}, {"consistencyStamp", m_gear.master.stamp}};

    for (const Message& change :
         {Update(m_gear.stamp, m_gear.master.stamp), AddChildren(m_gear.urn, {shaft.urn}), Upload(earlierTicket, "new"),
          DesignCall("getUploadTickets", {{"uploadTicketInfos", Json::array({master})}}),
          DesignCall("unlockDesignRevisions", {{"urns", {m_gear.urn}}})}) {
        EXPECT_EQ(Send(change).Error(), "OBJECT_LOCKED") << change.target;
    }
    const Response both = Send(Lock({shaft.urn, m_gear.urn}));
    EXPECT_EQ(both.At("/errorIndices"), Json::array({1}));
    EXPECT_EQ(both.At("/errors/0/errorData/0/urns/0"), m_gear.urn);
    EXPECT_EQ(both.At("/errors/0/errorData/0/lockedBy"), "bob");
    EXPECT_THAT(m_cloud->Designs(m_project), ElementsAre(locked, shaft));
    EXPECT_EQ(Send(Sign(Update(m_gear.stamp, m_gear.master.stamp), m_bob)).Error(), "");
}

TEST_F(CloudStrictness, AForeignChildMustBeReferencedFirst)
{
    const Container library = m_cloud->AddProject("a space", "Library");
    const Design bolt = m_cloud->AddDesign(library, {.fileName = "bolt.prt"});
    EXPECT_EQ(Send(AddChildren(m_gear.urn, {bolt.urn})).Error(), "DESIGN_REVISION_NOT_FOUND");

    const Json reference{{"urns", {bolt.urn}}, {"sourceProjectId", library.id}};
    EXPECT_EQ(Send(Message{"/project/a%20space/" + m_project.id + "/addReferenceToProject", reference.dump()}).Error(),
              "");
    EXPECT_EQ(Send(AddChildren(m_gear.urn, {bolt.urn})).Error(), "");
    EXPECT_EQ(Send(AddChildren(m_gear.urn, {bolt.urn})).Error(), "");
    EXPECT_EQ(m_cloud->GetDesign("gear.prt").children.size(), 2);

    const Message deletion{
        .target = "/project/a%20space/" + library.id + "/deleteProject", .method = "DELETE", .strategy = "1"};
    EXPECT_EQ(Send(deletion).Error(), "OBJECT_IN_USE");
}

TEST_F(CloudStrictness, ANewDesignNeedsAFreeNameAndHasNoContent)
{
    EXPECT_EQ(Send(Create("Öse.prt")).Error(), "");
    EXPECT_EQ(Send(Create("öSE.prt")).Error(), "ALREADY_EXISTS");

    const Design created = m_cloud->GetDesign("öse.prt");
    EXPECT_NE(created.properties.at("number"), m_gear.properties.at("number"));
    EXPECT_EQ(Send(Download(m_cloud->IssueDownloadTicket(created.master.urn))).status, 404);
}

TEST_F(CloudStrictness, AnUploadMustMatchItsTicketAndItsAnnouncement)
{
    const std::string ticket = m_cloud->IssueUploadTicket(m_gear.master.urn, 3);
    const std::string downloadTicket = m_cloud->IssueDownloadTicket(m_gear.master.urn);
    const std::pair<Message, std::string> cases[] = {
        {Upload(downloadTicket, "new"), "INVALID_TICKET"},
        {Download(ticket), "INVALID_TICKET"},
        {Upload(ticket, "long"), "CONTENT_TOO_LARGE"},
        {Upload(ticket, "new", {{"length", 2}}), "CONTENT_MISMATCH"},
        {Upload(ticket, "new", {{"md5", Md5Of("old")}}), "CONTENT_MISMATCH"},
        {Upload(ticket, "new", {{"contentType", "image/png"}}), "INVALID_REQUEST"},
        {Upload(ticket, "new", {{"fileKey", "k"}, {"fileTag", "t"}}), "INVALID_REQUEST"},
    };
    for (const auto& [message, error] : cases) {
        EXPECT_EQ(Send(message).Error(), error) << message.target;
    }
    EXPECT_EQ(m_cloud->GetDesign("gear.prt"), m_gear);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder), {}), 1);

    EXPECT_EQ(Send(Upload(ticket, "new")).status, 204);
    EXPECT_EQ(Send(Upload(ticket, "two")).Error(), "INVALID_TICKET");
    EXPECT_EQ(Send(Download(downloadTicket)).body, "new");
    const File master = m_cloud->GetDesign("gear.prt").master;
    EXPECT_NE(master.stamp, m_gear.master.stamp);
    EXPECT_EQ(master.properties.at("lastModifiedBy"), "ada");
    EXPECT_THAT(master.properties.at("lastModifiedDate"), testing::MatchesRegex("[-0-9]{10}T[:0-9]{8}\\.[0-9]{3}Z"));
    EXPECT_EQ(m_gear.master.Content(), "teeth");
}

TEST_F(CloudStrictness, AMultipartUploadMustBeCompleteAndConsistent)
{
    const std::string ticket = m_cloud->IssueUploadTicket(m_gear.master.urn);
    const Json start{
        {"contentType", kBinaryContentType}, {"filename", "gear.prt"}, {"fileLength", 5}, {"fileMd5", Md5Of("abcde")}};
    const Response started = Send(Message{"/dss/ticket/startMultipartUploadWithTicket/" + ticket, start.dump()});
    const Json ids{{"uploadId", started.At("/uploadId")}, {"fileKey", started.At("/fileKey")}};
    const auto part = [&](int index, const std::string& bytes, const Json& changes = Json::object()) {
        Json query{{"chunkSize", 3},          {"partIndex", index},       {"partSize", bytes.size()},
                   {"partMd5", Md5Of(bytes)}, {"isLastPart", index == 2}, {"totalParts", 2}};
        query.update(ids);
        query.update(changes);
        return Send(Stream("multipartUploadWithTicket", ticket, query, bytes));
    };
    const auto end = [&](const Json& keys) {
        Json body{{"fileLength", 5}, {"fileMd5", Md5Of("abcde")}, {"uploadedKeys", keys}};
        body.update(ids);
        return Send(Message{"/dss/ticket/endMultipartUploadWithTicket/" + ticket, body.dump()});
    };

    EXPECT_EQ(part(1, "abc", {{"partMd5", Md5Of("abd")}}).status, 400);
    EXPECT_EQ(part(1, "abc", {{"isLastPart", true}}).status, 400);
    EXPECT_EQ(part(1, "abc", {{"uploadId", "other"}}).status, 404);
    EXPECT_EQ(part(1, "ab").status, 400);
    EXPECT_EQ(part(3, "").status, 400);
    const Json second = part(2, "de").At("/uploadedKey");
    EXPECT_EQ(end(Json::array({second})).status, 400);
    const Json first = part(1, "abc").At("/uploadedKey");
    EXPECT_EQ(end(Json::array({second, first, first})).status, 400);
    const Response ended = end(Json::array({second, first}));
    const Json assembled{{"fileKey", ids.at("fileKey")}, {"fileTag", ended.At("/cloudKey")}};

    EXPECT_EQ(Send(Upload(ticket, "abcde")).status, 400);
    EXPECT_EQ(Send(Upload(ticket, "other", assembled)).status, 400);
    EXPECT_EQ(Send(Upload(ticket, "abcde", assembled)).status, 204);
    EXPECT_EQ(m_cloud->GetDesign("gear.prt").master.Content(), "abcde");
}

}  // namespace
}  // namespace LocalCloud
