#include "bench/Curl.h"

#include <vector>

#include "backends/cloud/Digest.h"
#include "backends/cloud/Request.h"
#include "bench/Host.h"
#include "examples/host/demo/Cart.h"
#include "platform/system/Log.h"

namespace Bench {
namespace {

constexpr auto kConfigurationFile = "curl.conf";
constexpr auto kNoBody = "1";
constexpr auto kStreamedBody = "3";
/// The local cloud takes any date that is signed.
constexpr auto kDate = "Sat, 26 Dec 2026 16:00:00 GMT";

std::string PercentEncode(const std::string& text)
{
    std::string encoded;
    for (const unsigned char byte : text) {
        encoded += Quor::System::Format("%%%02X", byte).str();
    }
    return encoded;
}

}  // namespace

void Curl::AddDownload(const std::string& ticket, const std::filesystem::path& file)
{
    AddRequest(kNoBody, "GET", "/dss/ticket/downloadFileByTicket/" + ticket, "");
    AddOption("output", file);
}

void Curl::AddUpload(const std::string& ticket, const std::filesystem::path& file, const std::string& checksum)
{
    const LocalCloud::Json query = {{"filename", file.filename().string()},
                                    {"length", std::filesystem::file_size(file)},
                                    {"md5", checksum},
                                    {"contentType", LocalCloud::kBinaryContentType}};
    AddRequest(kStreamedBody, "POST",
               "/dss/ticket/uploadFileByTicket/" + ticket + "?json=" + PercentEncode(query.dump()),
               LocalCloud::kBinaryContentType);
    AddOption("upload-file", file);
    // Like the module, it does not wait for leave to send.
    AddOption("header", "Expect:");
}

void Curl::Run(std::size_t parallel) const
{
    ExampleHost::Demo::WriteFile(kConfigurationFile, m_configuration);
    std::vector<std::string> command = {"curl", "--disable", "--no-progress-meter", "--config", kConfigurationFile};
    if (parallel > 1) {
        command.insert(command.end(),
                       {"--parallel", "--parallel-immediate", "--parallel-max", std::to_string(parallel)});
    }
    Bench::Run(command);
}

void Curl::AddRequest(const std::string& strategy, const std::string& method, const std::string& target,
                      const std::string& contentType)
{
    const std::string signedText = strategy + '\n' + method + '\n' + target + '\n' + contentType + '\n' + kDate + '\n';
    const std::string signature = LocalCloud::HmacSha256(kSecretKey, signedText);

    if (!m_configuration.empty()) m_configuration += "next\n";
    AddOption("request", method);
    AddOption("url", m_cloudUrl + target);
    // To curl, a header without a value is one to leave out.
    AddOption("header", "Content-Type:" + contentType);
    AddOption("header", std::string("Date: ") + kDate);
    AddOption("header", "X-Varnel-Signature-Strategy: " + strategy);
    AddOption("header", std::string("Authorization: VARNEL-HMAC-SHA256 ") + kAccessKey + ':' + signature);
}

void Curl::AddOption(const std::string& name, const std::string& value)
{
    m_configuration += name + " = \"" + value + "\"\n";
}

}  // namespace Bench
