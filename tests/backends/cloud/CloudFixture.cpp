#include "tests/backends/cloud/CloudFixture.h"

#include "backends/cloud/Digest.h"

namespace LocalCloud {

namespace {

std::unique_ptr<Cloud> CloudIn(const std::filesystem::path& folder, Options options)
{
    options.dataFolder = folder;
    return std::make_unique<Cloud>(options);
}

}  // namespace

Json Response::At(const std::string& pointer) const
{
    const Json json = Json::parse(body, nullptr, false);
    return json.contains(Json::json_pointer(pointer)) ? json.at(Json::json_pointer(pointer)) : Json();
}

std::string Response::Error() const
{
    for (const char* pointer : {"/errors/0/errorCode", "/results/0/errors/0/errorCode"}) {
        if (At(pointer).is_string()) return At(pointer);
    }
    return {};
}

std::string Md5Of(const std::string& bytes)
{
    Md5 md5;
    md5.Add(bytes);
    return md5.Finish();
}

httplib::Request Sign(const Message& message, const User& user)
{
    const std::string text = message.strategy + '\n' + message.method + '\n' + message.target + '\n' +
                             message.contentType + '\n' + message.date + '\n' +
                             (message.strategy == "2" ? Sha256(message.body) : "");
    httplib::Request request{.method = message.method, .path = message.target, .body = message.body};
    request.set_header("Authorization",
                       "VARNEL-HMAC-SHA256 " + user.accessKey + ':' + HmacSha256(user.secretKey, text));
    request.set_header("X-Varnel-Signature-Strategy", message.strategy);
    if (!message.contentType.empty()) request.set_header("Content-Type", message.contentType);
    if (!message.date.empty()) request.set_header("Date", message.date);
    return request;
}

Message Download(const std::string& ticket)
{
    return {
        .target = "/dss/ticket/downloadFileByTicket/" + ticket, .method = "GET", .strategy = "1", .contentType = ""};
}

Message Stream(const std::string& endpoint, const std::string& ticket, const Json& query, const std::string& content)
{
    return {.target = httplib::append_query_params("/dss/ticket/" + endpoint + '/' + ticket, {{"json", query.dump()}}),
            .body = content,
            .strategy = "3",
            .contentType = kBinaryContentType};
}

Message Upload(const std::string& ticket, const std::string& content, const Json& changes)
{
    Json query{{"filename", "gear.prt"},
               {"length", content.size()},
               {"md5", Md5Of(content)},
               {"contentType", kBinaryContentType}};
    query.update(changes);
    return Stream("uploadFileByTicket", ticket, query, content);
}

CloudFixture::CloudFixture(Options options) : m_cloud(CloudIn(m_folder, std::move(options))) {}

CloudFixture::~CloudFixture()
{
    m_cloud.reset();
    std::filesystem::remove_all(m_folder);
}

Message CloudFixture::DesignCall(const std::string& endpoint, const Json& body) const
{
    return {"/design/project/a%20space/" + m_project.id + '/' + endpoint, body.dump()};
}

Message CloudFixture::Lock(const std::vector<std::string>& urns) const
{
    return DesignCall("lockDesignRevisions", {{"urns", urns}, {"timeToLive", -1}});
}

Message CloudFixture::AddChildren(const std::string& parentUrn, const std::vector<std::string>& childUrns) const
{
    Json infos = Json::array();
    for (const std::string& urn : childUrns) {
        infos.push_back(
            {{"childDesignRevUrn", urn}, {"parentDesignRevUrn", parentUrn}, {"relationProperties", Json::object()}});
    }
    return DesignCall("addChildren", {{"childrenInfos", infos}, {"outputProperties", {"name"}}});
}

Message CloudFixture::Update(const std::string& revisionStamp, const std::string& masterStamp) const
{
    const Json master{{"attachmentType", "Master"},
                      {"urn", m_gear.master.urn},
                      {"consistencyStamp", masterStamp},
                      {"adhocProperties", {{{"name", "MATERIAL"}, {"value", "brass"}}}}};
    const Json info{{"urn", m_gear.urn},
                    {"consistencyStamp", revisionStamp},
                    {"properties", {{"name", "Pinion"}}},
                    {"attachmentsInput", Json::array({master})}};
    return DesignCall("updateDesignRevisions", {{"updateDesignRevisionsInfo", Json::array({info})},
                                                {"outputProperties", {"md5"}},
                                                {"outputAdhocProperties", true},
                                                {"autoMerge", true}});
}

Response CloudFixture::Send(const httplib::Request& request) const
{
    httplib::Client client(m_url);
    client.set_url_encode(false);
    const httplib::Result result = client.send(request);
    return result ? Response{result->status, result->body} : Response{};
}

}  // namespace LocalCloud
