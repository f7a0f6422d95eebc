#include "platform/http/HttpClientConfiguration.h"

#include <utility>

namespace Quor::Cirrel::Session {

HttpClientConfiguration::HttpClientConfiguration(UString host, UString accessKey, UString secretKey,
                                                 UString certificateFile)
    : m_apiHost(host),
      m_fileServiceHost(std::move(host)),
      m_accessKey(std::move(accessKey)),
      m_secretKey(std::move(secretKey)),
      m_certificateFile(std::move(certificateFile))
{}

HttpClientConfiguration::~HttpClientConfiguration() = default;

}  // namespace Quor::Cirrel::Session
