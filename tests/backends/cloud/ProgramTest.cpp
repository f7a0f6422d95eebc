#include <array>
#include <csignal>
#include <cstdio>

#include <sys/wait.h>

#include "tests/backends/cloud/CloudFixture.h"

namespace LocalCloud {
namespace {

class CloudProgram : public CloudFixture {
protected:
    std::string Command() const
    {
        return "'" CIRREL_CLOUD_PROGRAM "' --data '" + m_folder.string() + "' --user eve:access:secret --space s";
    }
};

std::string ReadLine(std::FILE* output)
{
    std::array<char, 100> line{};
    return std::fscanf(output, "%99s", line.data()) == 1 ? line.data() : "";
}

Response SendTo(const std::string& url, const Message& message)
{
    httplib::Client client(url);
    client.set_url_encode(false);
    const httplib::Result result = client.send(Sign(message, {"eve", "access", "secret"}));
    return result ? Response{result->status, result->body} : Response{};
}

/// Creates a design through the program at `url` and uploads "one", then "two", to it. The result is what a download
/// ticket that was issued between the uploads gives.
std::string ContentOfEarlyTicket(const std::string& url)
{
    const auto call = [&](const std::string& endpoint, const Json& body) {
        return SendTo(url, {"/design/project/s/project/" + endpoint, body.dump()});
    };
    Json create = Json::parse(R"({"createDesignInfo": [{"typeName": "Design", "properties": {"revid": "A", "name": "n"},
        "masterInfo": {"typeName": "TavoPart", "ticketInfo": {"maxBytes": 9, "expirationInterval": 120},
            "properties": {"name": "n", "filename": "n.prt", "contentType": "application/octet-stream"}}}],
        "outputProperties": [], "outputAdhocProperties": false})");
    const Response created = call("createDesigns", create);
    const Json urn = created.At("/results/0/data/revision/urn");
    SendTo(url, Upload(created.At("/results/0/data/attachments/0/uploadTicket"), "one"));

    const Json read{{"urns", {urn}},
                    {"outputProperties", Json::array()},
                    {"attachmentTypesToReturn", {"Master"}},
                    {"fetchDownloadTicket", true}};
    const Json master = call("getDesignRevisions", read).At("/results/0/data/attachments/0");
    const Json info{{"urn", master.at("urn")}, {"consistencyStamp", master.at("consistencyStamp")}};
    const Response ticket = call("getUploadTickets", {{"uploadTicketInfos", Json::array({info})}});
    SendTo(url, Upload(ticket.At("/results/0/data/uploadTicket"), "two"));
    return SendTo(url, Download(master.at("downloadTicket"))).body;
}

TEST_F(CloudProgram, ServesItsUsersUntilItIsTerminated)
{
    std::FILE* const output = ::popen(("echo $$; exec " + Command() + " </dev/null").c_str(), "r");
    const pid_t process = std::stoi(ReadLine(output));
    const Message folder{"/project/s/project/createFolder",
                         R"({"name": "n", "description": "", "parentFolderId": ""})"};
    const auto result = httplib::Client(ReadLine(output)).send(Sign(folder, {"eve", "access", "secret"}));
    EXPECT_EQ(result ? result->status : 0, 200);

    ::kill(process, SIGTERM);
    EXPECT_EQ(::pclose(output), 0);
}

TEST_F(CloudProgram, GivesTheTicketContentItIsAskedFor)
{
    for (const auto& [setting, content] : {std::pair{"current", "two"}, {"issued", "one"}}) {
        const std::string command = Command() + " --ticket-content " + setting;
        std::FILE* const output = ::popen(("echo $$; exec " + command + " </dev/null").c_str(), "r");
        const pid_t process = std::stoi(ReadLine(output));
        EXPECT_EQ(ContentOfEarlyTicket(ReadLine(output)), content) << setting;
        ::kill(process, SIGTERM);
        EXPECT_EQ(::pclose(output), 0);
    }
    const int status = ::pclose(::popen((Command() + " --ticket-content old 2>/dev/null").c_str(), "r"));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
}

TEST_F(CloudProgram, EndsWhenItsInputCloses)
{
    EXPECT_EQ(::pclose(::popen((Command() + " >/dev/null").c_str(), "w")), 0);
}

TEST_F(CloudProgram, EndsWithItsParent)
{
    std::FILE* const output = ::popen(("echo $$; " + Command() + " </dev/null & wait").c_str(), "r");
    const pid_t parent = std::stoi(ReadLine(output));
    EXPECT_TRUE(ReadLine(output).starts_with("http://127.0.0.1:"));

    ::kill(parent, SIGKILL);
    EXPECT_EQ(ReadLine(output), "");
    ::pclose(output);
}

}  // namespace
}  // namespace LocalCloud
