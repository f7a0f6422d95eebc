/*
 * Sends requests for the HTTP tests through a client built from the fixture's timeout and
 * certificate file, which a test therefore sets before it calls Send.
 */
#pragma once

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "platform/http/HttpClient.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace Quor::System::Http {

class HttpFixture : public testing::Test {
protected:
    static constexpr const char* kSecretKey = "secret-key";

    /// Through a new client, as the module does.
    HttpResponse Send(const HttpRequest& request, SignatureStrategy strategy = SignatureStrategy::StreamedBody) const
    {
        const auto configuration = Memory::MakeShared<Cirrel::Session::HttpClientConfiguration>(
            request.host, "access-key", kSecretKey, m_certificateFile);
        configuration->SetTimeout(m_timeout);
        return HttpClient(configuration).Send(request, strategy);
    }

    // Runs after each test, so whatever a test makes the client log is searched for the key.
    void TearDown() override { EXPECT_EQ(m_log.Text().find(kSecretKey), std::string::npos); }

    // Keeps a proxy set in the environment from standing between client and peer.
    Testing::ScopedEnvironment m_noProxy{"no_proxy", "*"};
    Testing::LogCapture m_log;
    Testing::TempFolder m_folder;
    UString m_certificateFile;
    std::chrono::milliseconds m_timeout = std::chrono::seconds(30);
};

}  // namespace Quor::System::Http
