#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include "backends/cloud/Cloud.h"

namespace LocalCloud {

/// A request before it is signed.
struct Message {
    std::string target;
    std::string body;
    std::string method = "POST";
    std::string strategy = "2";
    std::string contentType = kJsonContentType;
    std::string date = "Sat, 26 Dec 2026 16:00:00 GMT";
};

struct Response {
    int status = 0;  ///< 0 when no complete response arrived.
    std::string body;

    /// The value at a JSON pointer; null when there is none.
    Json At(const std::string& pointer) const;
    /// The code of the first error, of the request or of its first result; empty when there is none.
    std::string Error() const;
};

std::string Md5Of(const std::string& bytes);
httplib::Request Sign(const Message& message, const User& user);
Message Download(const std::string& ticket);
Message Stream(const std::string& endpoint, const std::string& ticket, const Json& query, const std::string& content);
/// `changes` replace or add members of the correct query.
Message Upload(const std::string& ticket, const std::string& content, const Json& changes = Json::object());

/// A cloud with two users and one design.
class CloudFixture : public testing::Test {
protected:
    /// The data folder of `options` is the fixture's own.
    explicit CloudFixture(Options options = {});
    ~CloudFixture() override;

    Message DesignCall(const std::string& endpoint, const Json& body) const;
    Message Lock(const std::vector<std::string>& urns) const;
    Message AddChildren(const std::string& parentUrn, const std::vector<std::string>& childUrns) const;
    /// Renames the gear and gives its master an ad-hoc property.
    Message Update(const std::string& revisionStamp, const std::string& masterStamp) const;
    Response Send(const httplib::Request& request) const;
    Response Send(const Message& message) const { return Send(Sign(message, m_ada)); }

    const std::filesystem::path m_folder = testing::TempDir() + "local-cloud-" + std::to_string(::getpid());
    std::unique_ptr<Cloud> m_cloud;
    const std::string m_url = m_cloud->Url();
    const User m_ada = m_cloud->AddUser("ada");
    const User m_bob = m_cloud->AddUser("bob");
    const Container m_project = m_cloud->AddProject("a space", "Gearbox");
    const Design m_gear = m_cloud->AddDesign(m_project, {.fileName = "gear.prt", .content = "teeth"});
};

}  // namespace LocalCloud
