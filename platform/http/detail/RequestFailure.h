#pragma once

#include <stdexcept>
#include <string>

namespace Quor::System::Http {

/// Why a request has no answer. The client logs the reason, which therefore holds no secret, and returns the status.
class RequestFailure : public std::runtime_error {
public:
    RequestFailure(int status, const std::string& reason) : std::runtime_error(reason), m_status(status) {}

    int GetStatus() const { return m_status; }

private:
    int m_status;
};

}  // namespace Quor::System::Http
