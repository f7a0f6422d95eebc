#pragma once

#include <chrono>

#include "platform/system/Memory.h"
#include "platform/system/UString.h"

namespace Quor::Cirrel::Session {

/// Where the REST back end is and how to sign for it. Set it up before the first request; then any thread may read it.
///
/// A host is a name with an optional port, reached over HTTPS with its certificate verified, or a text that starts with
/// "https://" or "http://".
class HttpClientConfiguration : public INonTransferable {
public:
    /// `certificateFile` holds the authorities to trust in place of the system's; it may be empty.
    HttpClientConfiguration(UString host, UString accessKey, UString secretKey, UString certificateFile);
    ~HttpClientConfiguration() override;

    const UString& GetApiHost() const { return m_apiHost; }
    /// The API host, unless another was set.
    const UString& GetFileServiceHost() const { return m_fileServiceHost; }
    const UString& GetAccessKey() const { return m_accessKey; }
    const UString& GetSecretKey() const { return m_secretKey; }
    const UString& GetCertificateFile() const { return m_certificateFile; }
    /// How long connecting may take, and how long a transfer may stand still.
    std::chrono::milliseconds GetTimeout() const { return m_timeout; }

    void SetFileServiceHost(UString host) { m_fileServiceHost = std::move(host); }
    void SetTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

private:
    UString m_apiHost;
    UString m_fileServiceHost;
    UString m_accessKey;
    UString m_secretKey;
    UString m_certificateFile;
    std::chrono::milliseconds m_timeout = std::chrono::seconds(60);
};

}  // namespace Quor::Cirrel::Session
